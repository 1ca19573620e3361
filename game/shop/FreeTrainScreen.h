#pragma once

namespace rv {

class FreeTrainGUI;
class SceneObject;

// The free train offer, hidden at load: the offered train's picture, the equip button (with an
// advertisement marker and the ad-ready indicator, both off until the offer needs a video) and
// the no-thanks button.
class FreeTrainScreen {
public:
    static FreeTrainGUI* Build(SceneObject& canvas);
};

}  // namespace rv
