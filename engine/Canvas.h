#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace rv {

// The root of a screen's widgets: a 1080 x 1920 portrait reference space (origin bottom-left,
// y up) that the front end scales to the window. Switching the drawing layer off hides the
// subtree and makes it untappable without deactivating anything.
class Canvas final : public Component {
public:
    Canvas() {
        RunsNoFrameHooks();
        TakesUiRole(kCanvasRole);
    }
    static constexpr glm::vec2 kReferenceSize{1080.0f, 1920.0f};

    bool drawLayerEnabled = true;
    int sortOrder = 0;  // higher draws on top

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace rv
