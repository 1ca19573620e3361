#pragma once

namespace rv {

class SceneObject;
class GUIManager;

// The revive offer's panel: how far the level went, the countdown ring and number, continue
// (with a video) and the no-thanks button that pops in later.
class ReviveOfferScreen {
public:
    static void Build(SceneObject& canvas, GUIManager& screens);
};

}  // namespace rv
