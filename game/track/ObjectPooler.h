#pragma once
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneInstance.h"

namespace rv {

class ObjectTemplate;
class SceneObject;

// Objects made ahead of play and switched on when needed, by tag. An object is in use while it
// is active in the hierarchy; whoever holds it gives it back by deactivating it.
class ObjectPooler : public Component, public SceneInstance<ObjectPooler, InstanceRule::LastWins> {
public:
    struct Pool {
        std::string tag;
        const ObjectTemplate* objectTemplate = nullptr;  // a template registered in Resources
        int size = 0;
        bool shouldExpand = false;
    };

    std::vector<Pool> pools;
    std::map<std::string, std::vector<Ref<SceneObject>>> poolDictionary;

    void Awake() override;

    void SetupPooler();
    // The first free object of the tag, placed and switched on; null for an unknown tag or a
    // full pool that may not grow.
    SceneObject* SpawnFromPool(const std::string& tag, const glm::vec3& position, const glm::quat& rotation);

private:
    SceneObject* CreatePooled(const Pool& pool) const;
    const Pool* ExpandablePoolFor(const std::string& tag) const;
    static SceneObject* FirstFree(const std::vector<Ref<SceneObject>>& objects);
    SceneObject* Prepare(SceneObject& object, const std::string& tag, const glm::vec3& position,
                         const glm::quat& rotation) const;
};

}  // namespace rv
