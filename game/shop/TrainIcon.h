#pragma once
#include <string>

namespace rv {

class SceneObject;

// A train's icon is a template of widgets at "Trainicons/" + train item name, drawn from the
// train's own model. These helpers put one into a holder widget and fade it as a whole.
class TrainIcon {
public:
    static constexpr const char* kPathPrefix = "Trainicons/";
    static constexpr const char* kObjectName = "TrainIcon";
    static constexpr const char* kVeilName = "Veil";

    // Shows the icon of `trainItemName` inside `holder`, fitted to the holder's rectangle and
    // faded as the holder was, in place of the icon it showed before. False when the train has
    // no icon (the loader has said so in the log); the holder is then left empty.
    static bool ShowIn(SceneObject& holder, const std::string& trainItemName);

    // Fades the holder and its icon as one picture, 1 for full colour. The parts of an icon
    // overlap, so each part made see-through would show the parts behind it; instead the
    // picture stays opaque under a veil of the white tile it lies on.
    static void SetAlpha(SceneObject& holder, float alpha);
    // How faded the holder's picture is: 1 for full colour.
    static float Alpha(const SceneObject& holder);
};

}  // namespace rv
