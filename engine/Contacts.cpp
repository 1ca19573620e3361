#include "engine/Contacts.h"

#include <algorithm>
#include <limits>

#include "engine/Body.h"
#include "engine/Collider.h"
#include "engine/SceneObject.h"

namespace rv {

namespace {
constexpr float kInactive = std::numeric_limits<float>::infinity();

bool Takes(const Collider& c) { return c.IsActiveAndEnabled(); }

bool HasId(uint64_t key, uint32_t id) { return uint32_t(key >> 32) == id || uint32_t(key) == id; }

int Depth(const SceneObject* o) {
    int depth = 0;
    for (; o->Parent(); o = o->Parent()) ++depth;
    return depth;
}

size_t PlaceAmongSiblings(const SceneObject& o) {
    const auto& siblings = o.Parent()->Children();
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), &o) - siblings.begin());
}

size_t PlaceOnObject(const Collider& c) {
    const auto& components = c.Object().Components();
    return static_cast<size_t>(
        std::find_if(components.begin(), components.end(), [&](const auto& owned) { return owned.get() == &c; }) -
        components.begin());
}

// Whether a depth-first walk of one tree meets `a` before `b`: an ancestor before its
// descendants, and of two branches of one parent the child that comes first.
bool MetFirst(const Collider& x, const Collider& y) {
    const SceneObject* a = &x.Object();
    const SceneObject* b = &y.Object();
    if (a == b) return PlaceOnObject(x) < PlaceOnObject(y);
    int depthA = Depth(a), depthB = Depth(b);
    for (; depthA > depthB; --depthA, a = a->Parent())
        if (a->Parent() == b) return false;  // y's object is an ancestor of x's
    for (; depthB > depthA; --depthB, b = b->Parent())
        if (b->Parent() == a) return true;  // x's object is an ancestor of y's
    while (a->Parent() != b->Parent()) {
        a = a->Parent();
        b = b->Parent();
    }
    // Both under the body, so they meet below it at the latest.
    return PlaceAmongSiblings(*a) < PlaceAmongSiblings(*b);
}
}  // namespace

Contacts::Contacts() {
    // Room for more pairs touching at once than a train ever meets, so a step never grows them.
    constexpr size_t kPairsReserved = 128;
    for (auto* pairs : {&touching_, &current_}) pairs->reserve(kPairsReserved);
    for (auto* overlaps : {&found_, &entered_}) overlaps->reserve(kPairsReserved);
}

void Contacts::Register(Collider& collider) {
    // A slot keeps its place for the collider's life, so no other collider is visited.
    uint32_t slot = static_cast<uint32_t>(slots_.size());
    if (freeSlots_.empty()) {
        slots_.emplace_back();
        // Room for every slot to come free, so that a collider going in play never allocates.
        freeSlots_.reserve(slots_.capacity());
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    slots_[slot] = Slot{&collider, Bounds{}};
    collider.sweepSlot_ = slot;
    colliders_.push_back(&collider);
    registeredSlots_.push_back(slot);
    listChanged_ = true;
    MarkBodiesHolding(collider.Object());
}

void Contacts::Unregister(Collider& collider) {
    const auto registered = std::find(colliders_.begin(), colliders_.end(), &collider);
    if (registered != colliders_.end()) {
        registeredSlots_.erase(registeredSlots_.begin() + (registered - colliders_.begin()));
        colliders_.erase(registered);
        slots_[collider.sweepSlot_] = Slot{nullptr, Bounds{}, false, false};
        freeSlots_.push_back(collider.sweepSlot_);
        collider.sweepSlot_ = ~0u;
    }
    Forget(collider);
    listChanged_ = true;
    MarkBodiesHolding(collider.Object());
}

void Contacts::Register(Body& body) {
    bodies_.push_back(&body);
    MarkBodiesStale();
}

void Contacts::Unregister(Body& body) { std::erase(bodies_, &body); }

void Contacts::MarkBodiesStale() {
    for (Body* b : bodies_) b->MarkSubtreeChanged();
}

void Contacts::MarkBodiesHolding(const SceneObject& object) {
    for (Body* b : bodies_)
        if (&b->Object() == &object || object.IsDescendantOf(&b->Object())) b->MarkSubtreeChanged();
}

void Contacts::CollidersUnder(const SceneObject& root, std::vector<Collider*>& out) const {
    // Only registered colliders can take part: a collider is registered from its first
    // activation to its destruction. Few of them sit under a train of many parts.
    for (Collider* c : colliders_)
        if (&c->Object() == &root || c->Object().IsDescendantOf(&root)) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Collider* x, const Collider* y) { return MetFirst(*x, *y); });
}

void Contacts::Forget(const Collider& collider) {
    std::erase_if(touching_, [id = collider.Id()](uint64_t key) { return HasId(key, id); });
}

Body* Contacts::BodyOf(const Collider& c) const {
    for (Body* b : bodies_)
        if (&b->Object() == &c.Object() || c.Object().IsDescendantOf(&b->Object())) return b;
    return nullptr;
}

void Contacts::Spread::Add(const Bounds& b) {
    const glm::vec3 c = (b.min + b.max) * 0.5f;
    sum += c;
    sumSquares += c * c;
    ++n;
}

void Contacts::ChooseSweepAxis(const Spread& spread) {
    // Sweep along the axis where the colliders spread out most: a track that runs along z
    // gains nothing from a sweep along x.
    if (spread.n == 0) return;
    const glm::vec3 mean = spread.sum / float(spread.n);
    const glm::vec3 variance = spread.sumSquares / float(spread.n) - mean * mean;
    axis_ = variance.x >= variance.y && variance.x >= variance.z ? 0 : (variance.y >= variance.z ? 1 : 2);
}

void Contacts::RefreshLater(const Collider& collider) {
    const uint32_t slot = collider.sweepSlot_;
    if (slot < slots_.size() && slots_[slot].collider == &collider) slots_[slot].stale = true;
}

void Contacts::RefreshSlots() {
    // A collider came or went: the sweep starts again from the order of registration, so that
    // equal keys come out in that order.
    if (listChanged_) {
        sorted_.clear();
        for (uint32_t slot : registeredSlots_) sorted_.push_back(Entry{0, slot});
        listChanged_ = false;
    }
    // A slot not told of a change holds what its collider would answer now; a new one is stale.
    for (Slot& s : slots_) {
        if (!s.stale) continue;
        s.stale = false;
        s.active = Takes(*s.collider);
        if (s.active) s.bounds = s.collider->WorldBounds();
    }
}

void Contacts::SortBySweepAxis() {
    RefreshSlots();
    // The spread is summed in the sweep's order, over the active colliders.
    Spread spread;
    for (const Entry& e : sorted_)
        if (const Slot& s = slots_[e.slot]; s.active) spread.Add(s.bounds);
    ChooseSweepAxis(spread);
    widest_ = 0;
    for (Entry& e : sorted_) {
        const Slot& s = slots_[e.slot];
        e.low = s.active ? s.bounds.min[axis_] : kInactive;
        if (s.active) widest_ = std::max(widest_, s.bounds.max[axis_] - s.bounds.min[axis_]);
    }
    // Insertion sort: the order changes little from one step to the next. Equal keys keep
    // their registration order, so the outcome does not depend on the sort.
    for (size_t i = 1; i < sorted_.size(); ++i) {
        if (!(sorted_[i - 1].low > sorted_[i].low)) continue;  // in its place already, as most are
        const Entry e = sorted_[i];
        size_t j = i;
        for (; j > 0 && sorted_[j - 1].low > e.low; --j) sorted_[j] = sorted_[j - 1];
        sorted_[j] = e;
    }
}

void Contacts::CollectOverlaps(std::vector<uint64_t>& pairs) {
    SortBySweepAxis();
    found_.clear();
    for (Body* body : bodies_) {
        if (!body->IsActiveAndEnabled()) continue;
        for (Collider* mine : body->Colliders()) {
            if (!Takes(*mine)) continue;
            const Bounds& mb = mine->WorldBounds();
            const float from = mb.min[axis_] - widest_;
            auto it = std::lower_bound(sorted_.begin(), sorted_.end(), from,
                                       [](const Entry& e, float x) { return e.low < x; });
            for (; it != sorted_.end() && it->low <= mb.max[axis_]; ++it) {
                const Slot& slot = slots_[it->slot];
                Collider* other = slot.collider;
                if (other == mine || !mb.Overlaps(slot.bounds)) continue;
                if (&other->Object() == &body->Object() || other->Object().IsDescendantOf(&body->Object())) continue;
                if (!ShapesOverlap(mine->Shape(), other->Shape())) continue;
                found_.push_back({PairKey(mine->Id(), other->Id()), mine, other});
            }
        }
    }
    pairs.clear();
    for (const Overlap& o : found_) pairs.push_back(o.key);
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

void Contacts::CollectOverlapsBruteForce(std::vector<uint64_t>& pairs) {
    pairs.clear();
    for (Body* body : bodies_) {
        if (!body->IsActiveAndEnabled()) continue;
        for (Collider* mine : body->Colliders()) {
            if (!Takes(*mine)) continue;
            for (Collider* other : colliders_) {
                if (other == mine || !Takes(*other) || BodyOf(*other) == body) continue;
                if (ShapesOverlap(mine->Shape(), other->Shape())) pairs.push_back(PairKey(mine->Id(), other->Id()));
            }
        }
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

void Contacts::Step() {
    if (bodies_.empty()) return;
    CollectOverlaps(current_);
    entered_.clear();
    for (const Overlap& o : found_) {
        if (std::binary_search(touching_.begin(), touching_.end(), o.key)) continue;
        const bool seen =
            std::any_of(entered_.begin(), entered_.end(), [&](const Overlap& e) { return e.key == o.key; });
        if (!seen) entered_.push_back(o);
    }
    touching_.swap(current_);
    for (const Overlap& o : entered_)
        if (Takes(*o.a) && Takes(*o.b)) Dispatch(*o.a, *o.b);
}

void Contacts::Dispatch(Collider& a, Collider& b) {
    const bool trigger = a.isTrigger || b.isTrigger;
    auto tell = [trigger](Collider& self, Collider& other) {
        SceneObject& object = self.Object();
        for (size_t i = 0; i < object.Components().size(); ++i) {
            Component& c = *object.Components()[i];
            if (c.IsDestroyed()) continue;
            if (trigger)
                c.OnTriggerEnter(other);
            else
                c.OnCollisionEnter(other);
        }
    };
    tell(a, b);
    tell(b, a);
}

}  // namespace rv
