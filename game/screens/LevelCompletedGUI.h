#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace rv {

// The reward screen of a finished level. Shown once by the finish sequence and left by the
// scene reload that starts the next level.
class LevelCompletedGUI : public Component {
public:
    static inline Ref<LevelCompletedGUI> Instance;

    void Awake() override;
};

}  // namespace rv
