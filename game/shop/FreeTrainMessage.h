#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace rv {

class Image;
class Text;

// The shop's message for a level item that is not reachable yet: "Complete level N" and a bar
// of the stored level against the required one, filled each time the message is shown.
class FreeTrainMessage : public Component {
public:
    static constexpr float kLeastFill = 0.05f;
    static constexpr const char* kPrefix = "Complete level ";

    Ref<Image> progressImg;
    Ref<Text> progressMessage;

    void OnEnable() override;
};

}  // namespace rv
