#include "engine/HookList.h"

#include <algorithm>

namespace rv {

namespace {
constexpr size_t kRoomReserved = 1024;
}  // namespace

HookList::HookList(uint8_t hook) : hook_(hook) { entries_.reserve(kRoomReserved); }

bool HookList::BySerial(uint64_t serial, const Component* component) { return serial < component->serial_; }

void HookList::Join(Component& component) {
    if (Listed(component)) return;
    component.listedHooks_ |= hook_;
    const uint64_t serial = component.serial_;
    if (walking_ && serial < current_) {
        JoinVisited(component);
        return;
    }
    // Not walked, or after the one being visited: among those still to come.
    const auto from = entries_.begin() + static_cast<ptrdiff_t>(walking_ ? next_ : 0);
    entries_.insert(std::upper_bound(from, entries_.end(), serial, BySerial), &component);
}

void HookList::JoinVisited(Component& component) {
    const auto begin = entries_.begin();
    const auto place = std::upper_bound(begin, begin + static_cast<ptrdiff_t>(kept_), component.serial_, BySerial);
    if (kept_ == next_) {  // no gap to take up: everything after moves along
        entries_.insert(place, &component);
        ++next_;
    } else {
        std::move_backward(place, begin + static_cast<ptrdiff_t>(kept_), begin + static_cast<ptrdiff_t>(kept_) + 1);
        *place = &component;
    }
    ++kept_;
}

void HookList::Drop(Component& component) { component.listedHooks_ &= static_cast<uint8_t>(~hook_); }

void HookList::ForgetDestroyed() {
    auto destroyed = [](const Component* c) { return c->IsDestroyed(); };
    if (!walking_) {
        std::erase_if(entries_, destroyed);
        return;
    }
    // The visited and the unvisited part each close up on their own, the gap between them kept.
    const auto begin = entries_.begin();
    const auto keptEnd = std::remove_if(begin, begin + static_cast<ptrdiff_t>(kept_), destroyed);
    kept_ = static_cast<size_t>(keptEnd - begin);
    const auto unvisitedEnd = std::remove_if(begin + static_cast<ptrdiff_t>(next_), entries_.end(), destroyed);
    entries_.erase(unvisitedEnd, entries_.end());
}

void HookList::CloseGap() {
    // Also when a hook threw: the unvisited keep their places.
    const auto begin = entries_.begin();
    entries_.erase(begin + static_cast<ptrdiff_t>(kept_), begin + static_cast<ptrdiff_t>(next_));
    walking_ = false;
}

}  // namespace rv
