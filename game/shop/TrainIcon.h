#pragma once
#include <string>

namespace rv {

class SceneObject;

// A train's icon is a template of widgets at "Trainicons/" + train item name, drawn from the
// train's own model. These helpers put one into a holder widget and tint it as a whole.
class TrainIcon {
public:
    static constexpr const char* kPathPrefix = "Trainicons/";
    static constexpr const char* kObjectName = "TrainIcon";

    // Shows the icon of `trainItemName` inside `holder`, fitted to the holder's rectangle and at
    // the holder's own alpha, in place of the icon it showed before. False when the train has
    // no icon (the loader has said so in the log); the holder is then left empty.
    static bool ShowIn(SceneObject& holder, const std::string& trainItemName);

    // Sets the alpha of the holder's image and of every widget under it, keeping their colours.
    static void SetAlpha(SceneObject& holder, float alpha);
};

}  // namespace rv
