#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace rv {

class ObjectTemplate;

// The list of templates the template browser steps through, filled by the browser's scene.
class Storage : public Component {
public:
    std::vector<const ObjectTemplate*> menuSnakeTemplates;

    // The last one created wins.
    static Storage* Instance() { return _inst.Get(); }

    void Awake() override;

    // The template at `idx`; an index outside the list falls back to the first one, and an
    // empty list gives nothing.
    const ObjectTemplate* getMenuSnakeTemplate(int idx) const;

private:
    static inline Ref<Storage> _inst;
};

}  // namespace rv
