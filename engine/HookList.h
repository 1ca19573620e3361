#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace rv {

// The components that one hook of the frame (Start, FixedUpdate, Update, LateUpdate, OnGui) may
// be called on, in the order they were added to their objects. Only those that could take the
// call are listed: a component joins when it may (it started, was enabled, its object came on)
// and is dropped when a walk finds it cannot (disabled, inactive, destroyed, done with the
// hook), so a hidden screen or a parked train costs a walk nothing. A component that joins while
// the list is walked is called in that walk when it comes after the one being called, as if it
// had been listed all along; one that comes before waits for the next walk.
class HookList {
public:
    explicit HookList(uint8_t hook);

    uint8_t Hook() const { return hook_; }
    size_t Size() const { return entries_.size(); }
    bool Listed(const Component& component) const { return (component.listedHooks_ & hook_) != 0; }

    // Lists the component in its place; nothing when it is listed already.
    void Join(Component& component);
    // Leaves out the destroyed components; safe while the list is walked.
    void ForgetDestroyed();

    // Calls visit(component) on each listed component in order; one for which it returns false
    // leaves the list.
    template <class Visit>
    void Walk(Visit&& visit);

private:
    struct WalkScope {
        explicit WalkScope(HookList& l) : list(l) {
            list.walking_ = true;
            list.kept_ = list.next_ = 0;
            list.current_ = 0;
        }
        ~WalkScope() { list.CloseGap(); }
        HookList& list;
    };
    void CloseGap();
    static bool BySerial(uint64_t serial, const Component* component);
    void Drop(Component& component);
    void JoinVisited(Component& component);

    uint8_t hook_;
    std::vector<Component*> entries_;
    // While a walk runs: [0, kept_) visited and kept, [kept_, next_) a gap, [next_, end) not yet
    // visited; current_ is the serial of the component being visited.
    bool walking_ = false;
    size_t kept_ = 0, next_ = 0;
    uint64_t current_ = 0;
};

template <class Visit>
void HookList::Walk(Visit&& visit) {
    WalkScope scope(*this);
    while (next_ < entries_.size()) {
        Component* component = entries_[next_++];
        current_ = component->serial_;
        entries_[kept_++] = component;
        // Whatever joins during the call comes before it or after the gap, so it is still last
        // of the kept ones.
        if (!visit(*component)) {
            --kept_;
            Drop(*component);
        }
    }
}

}  // namespace rv
