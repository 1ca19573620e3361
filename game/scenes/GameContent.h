#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/scenes/LevelDefinition.h"
#include "game/scenes/ShopDefinition.h"
#include "game/scenes/SoundSynth.h"
#include "game/scenes/TrainDefinition.h"

namespace rv {

// Everything read from content/ at start-up, and the registration of the scenes and object
// templates built from it. The game reads no other files.
class GameContent {
public:
    static constexpr const char* kGameScene = "Game";
    static constexpr int kLevelTemplates = 30;

    struct Settings {
        std::string culture = "en";
        std::string feedbackAddress;
        std::string feedbackSubject;
    };

    std::filesystem::path dir;
    Settings settings;
    std::map<int, LevelDefinition> levels;          // by template number
    std::map<std::string, TrainDefinition> trains;  // by train item name
    ShopDefinition shop;
    std::vector<SoundSynth::Slot> sounds;

    // Reads content/ and registers the scenes and templates. Returns the first problem found,
    // naming the file and the field, or nothing when all is well.
    static std::optional<std::string> Load(const std::filesystem::path& contentDir);
    static const GameContent& Loaded();
    static std::filesystem::path DefaultContentDir();

private:
    void Read(const std::filesystem::path& contentDir);
    void ReadLevels();
    void ReadTrains();
    void ReadSettings();
    void Register() const;
};

}  // namespace rv
