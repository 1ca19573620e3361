/*
 * Checks which component a class's static Instance points to when several are made, when a scene
 * is reloaded and when the instance is destroyed. Manager registers itself in Awake under the rule
 * it is compiled with, and the typed tests run once per rule against the answers of RuleCase. The
 * fixture's scene adds one manager per load to a list, so index 0 is the first load's and index 1
 * the reload's. The last tests cover an interface set along with its class, and access while no
 * instance is alive.
 */
#include "engine/SceneInstance.h"

#include <vector>

#include <gtest/gtest.h>
#include "engine/Scenes.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "tests/support/Frame.h"

namespace rv {
namespace {

using test::kFrame;

// RegisterInstance comes from a base that depends on the template parameter, so it is found only
// through this->.
template <InstanceRule Rule>
struct Manager : Component, SceneInstance<Manager<Rule>, Rule> {
    int loads = 0;
    void Awake() override { this->RegisterInstance(); }
};

// What each rule must give: which of two managers made in one scene is the instance, and after
// a reload whether the first one is still the instance (else the reloaded scene's one is).
struct Expected {
    // 0 stands for the manager the scene built, 1 for the one added after it.
    int instanceOfTwoInOneScene;
    bool secondDestroysItself;
    bool firstOutlivesAReload;
};

template <InstanceRule Rule>
struct RuleCase {
    static constexpr InstanceRule kRule = Rule;
    // Has no general body, so a rule added to the list without its own specialization fails to
    // link.
    static Expected Want();
};
// The first manager goes with its scene on a reload, which leaves the place free for the new one.
template <>
Expected RuleCase<InstanceRule::FirstWins>::Want() {
    return {0, false, false};
}
template <>
Expected RuleCase<InstanceRule::LastWins>::Want() {
    return {1, false, false};
}
// The later copy destroys itself, both beside the first one and after a reload.
template <>
Expected RuleCase<InstanceRule::FirstSurvivesLoads>::Want() {
    return {0, true, true};
}

template <class Case>
class SceneInstanceRules : public ::testing::Test {
protected:
    using M = Manager<Case::kRule>;
    static constexpr const char* kScene = "InstanceUnderTest";

    SceneInstanceRules() {
        Scenes::Register(kScene, [this] { built.push_back(SceneObject::Create("Manager")->AddComponent<M>()); });
    }

    Runtime rt;
    std::vector<Ref<M>> built;
};

using Rules = ::testing::Types<RuleCase<InstanceRule::FirstWins>, RuleCase<InstanceRule::LastWins>,
                               RuleCase<InstanceRule::FirstSurvivesLoads>>;
TYPED_TEST_SUITE(SceneInstanceRules, Rules);

TYPED_TEST(SceneInstanceRules, TwoInOneSceneFollowTheRule) {
    using M = typename TestFixture::M;
    const Expected want = TypeParam::Want();
    ASSERT_TRUE(this->rt.LoadSceneNow(this->kScene));
    Ref<M> second = SceneObject::Create("Second")->AddComponent<M>();
    const Ref<M> chosen = want.instanceOfTwoInOneScene == 0 ? this->built[0] : second;
    EXPECT_EQ(M::Instance.Get(), chosen.Get());
    EXPECT_TRUE(chosen->IsInstance());

    this->rt.Step(kFrame);
    // A Ref to a destroyed component tests false, so !second means that the copy is gone.
    EXPECT_EQ(!second, want.secondDestroysItself) << "only the surviving kind removes a later copy";
    EXPECT_EQ(M::Instance.Get(), chosen.Get());
}

TYPED_TEST(SceneInstanceRules, AReloadKeepsOrReplacesTheInstanceByTheRule) {
    using M = typename TestFixture::M;
    const Expected want = TypeParam::Want();
    ASSERT_TRUE(this->rt.LoadSceneNow(this->kScene));
    this->rt.LoadScene(this->kScene);
    this->rt.Step(kFrame);
    ASSERT_EQ(this->built.size(), 2u);
    EXPECT_EQ(bool(this->built[0]), want.firstOutlivesAReload);
    EXPECT_EQ(M::Instance.Get(), (want.firstOutlivesAReload ? this->built[0] : this->built[1]).Get());

    // The surviving kind's extra copy is only required to be gone after this further step.
    this->rt.Step(kFrame);
    EXPECT_EQ(bool(this->built[1]), !want.firstOutlivesAReload) << "the reloaded scene's copy is gone or serves";
}

TYPED_TEST(SceneInstanceRules, ADestroyedInstanceIsAbsentAndTheNextOneTakesOver) {
    using M = typename TestFixture::M;
    Ref<M> first = SceneObject::Create("First")->AddComponent<M>();
    this->rt.Destroy(&first->Object());
    this->rt.Step(kFrame);
    EXPECT_FALSE(M::Instance) << "a destroyed instance reads absent";
    M* next = SceneObject::Create("Next")->AddComponent<M>();
    EXPECT_EQ(M::Instance.Get(), next);
}

// A narrow interface that code below the class reaches it through.
struct Reporting : Component {
    static inline InstanceRef<Reporting> Instance;
};
// Both bases have a member named Instance; the using declaration picks the class's own, as the
// plain name would be ambiguous.
struct Reporter : Reporting, SceneInstance<Reporter, InstanceRule::FirstWins, Reporting> {
    using SceneInstance::Instance;
    void Awake() override { RegisterInstance(); }
};

TEST(SceneInstanceInterface, IsSetTogetherWithTheClassByTheClasssRule) {
    Runtime rt;
    Reporter* first = SceneObject::Create("First")->AddComponent<Reporter>();
    SceneObject::Create("Second")->AddComponent<Reporter>();
    EXPECT_EQ(Reporter::Instance.Get(), first);
    EXPECT_EQ(Reporting::Instance.Get(), first) << "the later one took neither";
    rt.Destroy(&first->Object());
    rt.Step(kFrame);
    EXPECT_FALSE(Reporting::Instance) << "the interface reads absent with its object";
}

TEST(SceneInstanceDeathTest, ReachingThroughAnAbsentInstanceStopsWithTheClassName) {
    using M = Manager<InstanceRule::FirstWins>;
    Runtime rt;
    ASSERT_FALSE(M::Instance);
    // The statement runs in a child process whose error output must match the pattern. The
    // wildcards leave room for how a compiler spells the template argument.
    EXPECT_DEATH((void)M::Instance->loads, "Manager<.*>::Instance was reached, but no .* is alive");
}

}  // namespace
}  // namespace rv
