#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/content/LevelDefinition.h"
#include "game/content/ShopDefinition.h"
#include "game/content/SoundSynth.h"
#include "game/content/TrainDefinition.h"

namespace rv {

// Everything read from content/ at start-up. The game reads no other files.
class GameContent {
public:
    static constexpr int kLevelTemplates = 30;
    static constexpr const char* kFontFile = "fonts/DejaVuSans-Bold.ttf";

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

    // Reads content/ and keeps it as the loaded content. Returns the first problem found, naming
    // the file and the field, or nothing when all is well (the content loaded before then stays).
    static std::optional<std::string> Read(const std::filesystem::path& contentDir);
    static const GameContent& Loaded();
    // Reads one file of the loaded content's levels/ folder again, by its name there, and when it
    // passes every check puts it in place of the level read before; otherwise the level read
    // before stays, and the message names the file and the field, as at start-up.
    static std::optional<std::string> RereadLevel(const std::string& fileName);
    // Reads game.json; throws ContentError naming the field at fault.
    static Settings ReadSettings(const std::filesystem::path& file, const std::string& shownName);

private:
    void ReadFiles(const std::filesystem::path& contentDir);
    void ReadLevels();
    // The number of a level file from its name (level07.json is 7); throws ContentError for a name
    // that is no level's.
    static int LevelNumberOf(const std::string& fileName);
    void ReadTrains();
};

}  // namespace rv
