#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/SceneInstance.h"

namespace rv {

class ObjectTemplate;

// The list of templates the template browser steps through, filled by the browser's scene.
class Storage : public Component, public SceneInstance<Storage, InstanceRule::LastWins> {
public:
    std::vector<const ObjectTemplate*> menuSnakeTemplates;

    void Awake() override;

    // The template at `idx`; an index outside the list falls back to the first one, and an
    // empty list gives nothing.
    const ObjectTemplate* getMenuSnakeTemplate(int idx) const;
};

}  // namespace rv
