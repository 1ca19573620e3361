#pragma once
#include <filesystem>
#include <string>

#include <glm/glm.hpp>

namespace rv {

// One train as its content file describes it: the look of the locomotive and its wagons, and
// where each starts on the track.
struct TrainDefinition {
    // Where every locomotive stands when a level begins; the level bar counts from here.
    static constexpr float kLocomotiveStart = 5.89f;
    // The bonus level's train, which is not in the shop.
    static constexpr const char* kBonusTrainName = "trainitem0";

    std::string name;  // the shop item name, e.g. "trainItem1"; "trainitem0" for the bonus train
    float maxSpeed = 6.5f;
    float locomotiveStart = kLocomotiveStart;
    float locomotiveLength = 2.6f;
    float wagonLength = 2.0f;
    float gap = 0.35f;
    float wagonStartScale = 0.2f;
    std::string style = "steam";  // "steam", "diesel" or "bullet"
    glm::vec4 bodyColor{0.9f, 0.2f, 0.2f, 1};
    glm::vec4 trimColor{0.15f, 0.15f, 0.2f, 1};
    glm::vec4 wagonColor{0.2f, 0.55f, 0.95f, 1};
    glm::vec4 roofColor{0.95f, 0.95f, 0.95f, 1};

    // Where wagon i starts: behind the locomotive, one wagon length and gap after another.
    float WagonStart(int i) const;

    static TrainDefinition Read(const std::filesystem::path& file, const std::string& shownName);
};

}  // namespace rv
