// The runtime's list of what draws must be what a walk over the whole scene would find, in the
// walk's order, whatever the scene does to its objects and components.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/MeshRenderer.h"
#include "engine/ParticleBurst.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "tests/support/StepFrames.h"

namespace rv {
namespace {

using test::kFrame;

// The walk the renderer made before it had the registry: every object in the runtime's order,
// each of its enabled components of that kind, when the object is active.
template <class T>
std::vector<const T*> Walk(const Runtime& rt) {
    std::vector<const T*> found;
    for (const auto& object : rt.Objects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        for (const auto& component : object->Components())
            if (const auto* c = dynamic_cast<const T*>(component.get()); c && c->Enabled() && !c->IsDestroyed())
                found.push_back(c);
    }
    return found;
}

template <class T>
std::vector<const T*> Listed(const std::vector<T*>& list) {
    return {list.begin(), list.end()};
}

void ExpectListsMatchTheWalk(Runtime& rt) {
    EXPECT_EQ(Listed(rt.Drawing().MeshRenderers()), Walk<MeshRenderer>(rt));
    EXPECT_EQ(Listed(rt.Drawing().Bursts()), Walk<ParticleBurst>(rt));
}

TEST(DrawRegistry, ListsInTheOrderObjectsWereMadeNotTheOrderTheirRenderersCame) {
    Runtime rt;
    SceneObject* first = SceneObject::Create("first");
    SceneObject* second = SceneObject::Create("second");
    const MeshRenderer* b = second->AddComponent<MeshRenderer>();
    const MeshRenderer* a = first->AddComponent<MeshRenderer>();
    const MeshRenderer* a2 = first->AddComponent<MeshRenderer>();
    EXPECT_EQ(Listed(rt.Drawing().MeshRenderers()), (std::vector<const MeshRenderer*>{a, a2, b}));

    // Switched off and on again, the first object's renderers go back in front.
    first->SetActive(false);
    EXPECT_EQ(Listed(rt.Drawing().MeshRenderers()), (std::vector<const MeshRenderer*>{b}));
    first->SetActive(true);
    EXPECT_EQ(Listed(rt.Drawing().MeshRenderers()), (std::vector<const MeshRenderer*>{a, a2, b}));
}

// A hook that switches its own object off and on while it wakes up gets OnEnable twice and
// OnDisable once before the renderer after it on the object has woken at all.
struct Flicker : Component {
    void Awake() override {
        Object().SetActive(false);
        Object().SetActive(true);
    }
};

TEST(DrawRegistry, ARendererWhoseObjectFlickersWhileWakingIsListedOnce) {
    Runtime rt;
    SceneObject* object = nullptr;
    rt.Build([&] {
        object = SceneObject::Create("flickering");
        object->AddComponent<MeshRenderer>();
        object->AddComponent<Flicker>();
        object->AddComponent<MeshRenderer>();
    });
    ExpectListsMatchTheWalk(rt);
    object->SetActive(false);
    ExpectListsMatchTheWalk(rt);
    EXPECT_TRUE(rt.Drawing().MeshRenderers().empty());
}

// A scene of parents and children made in a mixed order, then a long run of play on it:
// objects shown and hidden, renderers switched, objects and components destroyed, new ones
// made inside and outside Build, with frames stepped in between.
TEST(DrawRegistry, FollowsEveryKindOfChangeToTheScene) {
    Runtime rt;
    std::mt19937 random(15);
    auto pick = [&random](auto& items) {
        return items[std::uniform_int_distribution<size_t>(0, items.size() - 1)(random)].Get();
    };
    // Weak, as the game holds them: what was destroyed is gone at the end of its frame.
    std::vector<Ref<SceneObject>> objects;
    std::vector<Ref<Component>> drawers;
    auto make = [&](SceneObject* parent) {
        SceneObject* o = SceneObject::Create("o" + std::to_string(objects.size()), parent);
        objects.push_back(o);
        if (random() % 3 == 0) drawers.push_back(o->AddComponent<ParticleBurst>());
        drawers.push_back(o->AddComponent<MeshRenderer>());
        return o;
    };
    for (int i = 0; i < 20; ++i) make(i > 0 && random() % 2 ? pick(objects) : nullptr);

    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(step);
        std::erase_if(objects, [](const Ref<SceneObject>& o) { return !o; });
        std::erase_if(drawers, [](const Ref<Component>& c) { return !c; });
        if (objects.empty()) make(nullptr);
        switch (random() % 8) {
            case 0:
            case 1:
                pick(objects)->SetActive(random() % 2 == 0);
                break;
            case 2:
            case 3:
                if (!drawers.empty()) pick(drawers)->SetEnabled(random() % 2 == 0);
                break;
            case 4:
                rt.Destroy(pick(objects));
                break;
            case 5:
                if (!drawers.empty()) rt.Destroy(pick(drawers));
                break;
            case 6: {
                // A late renderer on an old object lists before those of objects made since.
                SceneObject* old = pick(objects);
                drawers.push_back(old->AddComponent<MeshRenderer>());
                break;
            }
            default:
                rt.Build([&] { make(random() % 2 ? nullptr : pick(objects)); });
                break;
        }
        ExpectListsMatchTheWalk(rt);
        if (random() % 4 == 0) {
            rt.Step(kFrame);
            ExpectListsMatchTheWalk(rt);
        }
        if (HasFailure()) return;
    }
}

TEST(DrawRegistry, ShowingAndHidingWithoutReadingTheListsDoesNotGrowThem) {
    // The simulator never draws, so nothing reads the lists while a passenger is hidden and
    // shown again and again: the holes it leaves must be reused, not added to.
    Runtime rt;
    SceneObject* passenger = SceneObject::Create("passenger");
    for (int part = 0; part < 5; ++part) SceneObject::Create("part", passenger)->AddComponent<MeshRenderer>();
    SceneObject::Create("station")->AddComponent<MeshRenderer>();
    const size_t room = rt.Drawing().MeshRenderers().capacity();
    for (int i = 0; i < 10000; ++i) {
        passenger->SetActive(false);
        passenger->SetActive(true);
    }
    EXPECT_EQ(rt.Drawing().MeshRenderers().capacity(), room);
    ExpectListsMatchTheWalk(rt);
    EXPECT_EQ(rt.Drawing().MeshRenderers().size(), 6u);
}

// Objects made later in places kept earlier are listed where the places were kept, in the order
// they were made; once the places are used up the rest go after everything made so far. They come
// to life together when the build returns, and the runtime's own list keeps creation order, so
// destroying any of them leaves both lists right.
TEST(DrawRegistry, ObjectsMadeInKeptPlacesAreListedWhereThePlacesWereKept) {
    Runtime rt;
    std::vector<SceneObject*> early;
    for (int i = 0; i < 20; ++i) early.push_back(SceneObject::Create("early"));
    const MeshRenderer* a = early.back()->AddComponent<MeshRenderer>();
    ScenePlaces kept = rt.KeepScenePlaces(2);
    SceneObject* after = SceneObject::Create("after");
    const MeshRenderer* c = after->AddComponent<MeshRenderer>();

    SceneObject *late = nullptr, *lateChild = nullptr, *overflow = nullptr;
    const MeshRenderer *b1 = nullptr, *b2 = nullptr, *b3 = nullptr;
    rt.BuildInPlaces(kept, [&] {
        late = SceneObject::Create("late");
        b1 = late->AddComponent<MeshRenderer>();
        lateChild = SceneObject::Create("late child", late);
        b2 = lateChild->AddComponent<MeshRenderer>();
        overflow = SceneObject::Create("past the kept places", late);
        b3 = overflow->AddComponent<MeshRenderer>();
        EXPECT_FALSE(late->ActiveInHierarchy()) << "not alive before the build returns";
    });
    EXPECT_TRUE(kept.Empty());
    EXPECT_TRUE(lateChild->ActiveInHierarchy());
    EXPECT_EQ(Listed(rt.Drawing().MeshRenderers()), (std::vector<const MeshRenderer*>{a, b1, b2, c, b3}));

    // Made after the build, outside it: its own place, at the end.
    const MeshRenderer* d = SceneObject::Create("last")->AddComponent<MeshRenderer>();
    EXPECT_EQ(Listed(rt.Drawing().MeshRenderers()), (std::vector<const MeshRenderer*>{a, b1, b2, c, b3, d}));

    // A few of many go, so each is looked up in the runtime's list by when it was made.
    rt.Destroy(lateChild);
    rt.Destroy(early.front());
    rt.Step(kFrame);
    EXPECT_EQ(Listed(rt.Drawing().MeshRenderers()), (std::vector<const MeshRenderer*>{a, b1, c, b3, d}));
    size_t living = 0;
    for (const auto& object : rt.Objects()) {
        EXPECT_FALSE(object->IsDestroyed());
        living += object.get() == late || object.get() == overflow || object.get() == after ? 1 : 0;
    }
    EXPECT_EQ(living, 3u);
    EXPECT_EQ(rt.Objects().size(), 23u) << "20 early and 5 more, 2 of them gone";
}

}  // namespace
}  // namespace rv
