/*
 * Builds lists of inactive objects by tag in Awake and serves spawn requests from them. A spawn
 * looks up its tag, takes the first free object or grows the list if its pool allows, then places,
 * activates and notifies that object. Being active is the only mark of use, so there is no return
 * call, and an object its holder deactivates can be handed out again.
 */
#include "game/track/ObjectPooler.h"

#include "engine/Log.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Trace.h"
#include "game/track/IPooledObject.h"

namespace rv {

// The last pool made wins: the pool of a freshly loaded scene replaces the one before it.
void ObjectPooler::Awake() {
    RegisterInstance();
    SetupPooler();
}

void ObjectPooler::SetupPooler() {
    poolDictionary.clear();
    for (const Pool& pool : pools) {
        std::vector<Ref<SceneObject>> objects;
        for (int i = 0; i < pool.size; ++i) {
            SceneObject* object = CreatePooled(pool);
            // A pool without a template stops here and is still entered with an empty list, so its
            // tag counts as known.
            if (!object) break;
            object->SetActive(false);
            objects.emplace_back(object);
        }
        poolDictionary.emplace(pool.tag, std::move(objects));
    }
}

SceneObject* ObjectPooler::SpawnFromPool(const std::string& tag, const glm::vec3& position, const glm::quat& rotation) {
    const auto entry = poolDictionary.find(tag);
    if (entry == poolDictionary.end()) {
        Log::Warning("Pool with tag " + tag + " doesnt exist");
        return nullptr;
    }
    std::vector<Ref<SceneObject>>& objects = entry->second;
    if (SceneObject* free = FirstFree(objects)) return Prepare(*free, tag, position, rotation);

    const Pool* growable = ExpandablePoolFor(tag);
    SceneObject* added = growable ? CreatePooled(*growable) : nullptr;
    if (!added) {
        Log::Warning("Pool with tag " + tag + " is full and not expandable");
        return nullptr;
    }
    // Joining the list makes the extra object reusable: with three objects all active, a fourth
    // spawn leaves four in the list, and later spawns draw on all four.
    objects.emplace_back(added);
    return Prepare(*added, tag, position, rotation);
}

SceneObject* ObjectPooler::CreatePooled(const Pool& pool) const {
    if (!pool.objectTemplate) return nullptr;
    return GetRuntime().Instantiate(*pool.objectTemplate);
}

const ObjectPooler::Pool* ObjectPooler::ExpandablePoolFor(const std::string& tag) const {
    for (const Pool& pool : pools)
        if (pool.tag == tag && pool.shouldExpand) return &pool;
    return nullptr;
}

// Free means not active in the hierarchy, so an object under an inactive parent is free too.
// An object that someone destroyed is simply passed over.
SceneObject* ObjectPooler::FirstFree(const std::vector<Ref<SceneObject>>& objects) {
    for (const Ref<SceneObject>& object : objects)
        if (SceneObject* candidate = object.Get(); candidate && !candidate->ActiveInHierarchy()) return candidate;
    return nullptr;
}

SceneObject* ObjectPooler::Prepare(SceneObject& object, const std::string& tag, const glm::vec3& position,
                                   const glm::quat& rotation) const {
    // Placing comes before switching on, so code that runs on activation, and OnObjectSpawn after
    // it, sees the new pose rather than the one from the last use.
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetRotation(rotation);
    object.SetActive(true);
    if (auto* pooled = object.GetComponent<IPooledObject>()) pooled->OnObjectSpawn();
    if (Trace::Enabled()) Trace::Emit({{"ev", "game"}, {"op", "SpawnFromPool"}, {"tag", tag}});
    return &object;
}

}  // namespace rv
