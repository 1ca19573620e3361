#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneInstance.h"

namespace rv {

class SceneObject;

// Where paid-out coins fly to: the counter they join and the spot on it where they land. The
// level-completed screen is the one destination; the flying coins sit below the screens, so they
// find it here.
class CoinsDestination : public Component {
public:
    Ref<SceneObject> destinationCoinParent;
    Ref<SceneObject> destinationCoinPos;
    // The level-completed screen's own instance, set together with it.
    static inline InstanceRef<CoinsDestination> Instance;
};

}  // namespace rv
