#pragma once
#include <string>
#include <vector>

namespace rv {

class GameContent;

// The template browser, a scene of its own for looking at one template at a time: every train
// and every kind of obstacle, stepped through with "PREV" and "NEXT". Obstacles are templates
// here too ("Obstacles/Gate", ...), built moving as a level builds them, without their track.
class TemplateBrowserScene {
public:
    static constexpr const char* kName = "TemplateBrowser";
    static constexpr const char* kObstaclePrefix = "Obstacles/";

    // Registers the obstacle templates and the scene.
    static void Register(const GameContent& content);
    // The browsed templates in order: the trains by name, then the obstacles.
    static std::vector<std::string> BrowsedPaths(const GameContent& content);

private:
    static void Build(const GameContent& content);
};

}  // namespace rv
