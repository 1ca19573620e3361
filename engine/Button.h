#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"

namespace rv {

// A tappable widget. Its handler name ("CollectX2Button", "ClickShopItem:trainItem2") is how
// the simulator and tests tap it.
class Button final : public Component {
public:
    Button() {
        RunsNoFrameHooks();
        TakesUiRole(kButtonRole);
    }
    bool interactable = true;
    std::string handlerName;
    std::function<void()> onClick;

    void Bind(std::string name, std::function<void()> handler) {
        handlerName = std::move(name);
        onClick = std::move(handler);
    }
    void Press() {
        if (onClick) onClick();
    }

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace rv
