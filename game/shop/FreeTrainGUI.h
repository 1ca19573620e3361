#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace rv {

// The popup that offers one train as a gift; it hides itself when the offer is answered.
class FreeTrainGUI : public Component {
public:
    static inline Ref<FreeTrainGUI> Instance;

    void Awake() override;
};

}  // namespace rv
