#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace rv {

class GameContent;

// Starts the game from its content: reads content/ and registers every scene and object
// template built from it.
class GameLoader {
public:
    // Returns the first problem found, naming the file and the field, or nothing when all is well.
    static std::optional<std::string> Load(const std::filesystem::path& contentDir);
    // The second half of Load, for content read already (GameContent::Read).
    static void Register(const GameContent& content);
};

}  // namespace rv
