/*
 * Registers the body with the contacts while it lives, and gathers its subtree's colliders only
 * when asked after a change was marked.
 */
#include "engine/Body.h"

#include "engine/Collider.h"
#include "engine/Contacts.h"
#include "engine/Runtime.h"

namespace rv {

void Body::Awake() { GetRuntime().GetContacts().Register(*this); }

void Body::OnDestroy() { GetRuntime().GetContacts().Unregister(*this); }

const std::vector<Collider*>& Body::Colliders() {
    if (stale_) {
        colliders_.clear();
        GetRuntime().GetContacts().CollidersUnder(Object(), colliders_);
        stale_ = false;
    }
    return colliders_;
}

}  // namespace rv
