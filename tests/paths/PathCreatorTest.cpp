/*
 * Checks that a path component samples its curve in world space and resamples it before telling
 * its listeners, in the order they joined. Listeners can leave by id, even from inside their own
 * callback, or drop out when the component they were tied to is destroyed.
 */
#include "paths/PathCreator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestPaths.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "tests/support/Frame.h"

namespace rv {
namespace {

// An empty component that serves only as the owner of a listener.
struct Watcher : Component {};

class PathCreatorTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so the runtime must come before the objects created
    // from it.
    Runtime runtime;
    SceneObject* track = runtime.CreateObject("Track");
    PathCreator* path = track->AddComponent<PathCreator>(test_paths::StraightAlongX(10));
    std::vector<std::string> told;
};

TEST_F(PathCreatorTest, SampledPathIsInTheWorld) {
    track->GetTransform().SetPose({0, 1, 5}, EulerToQuat({0, 90, 0}));
    // The pose changed after the path was created, so the path is resampled before its points are
    // read. The pose has no scale, so distance along the path equals local x.
    path->NotifyPathModified();
    for (float along : {0.0f, 4.0f, 10.0f})
        EXPECT_LT(
            glm::distance(path->Path().PointAtDistance(along), track->GetTransform().TransformPoint({along, 0, 0})),
            1e-4f);
}

TEST_F(PathCreatorTest, ModifiedPathIsResampledBeforeListenersAreTold) {
    float lengthSeen = 0;
    path->JoinPathUpdated([&] {
        told.push_back("first");
        lengthSeen = path->Path().Length();
    });
    path->JoinPathUpdated([&] { told.push_back("second"); });
    path->bezierPath.AddAnchor({15, 0, 0});
    path->NotifyPathModified();
    EXPECT_EQ(told, (std::vector<std::string>{"first", "second"}));
    // The added anchor stretches the path from 10 to 15; a listener told before the resampling
    // would have seen 10.
    EXPECT_NEAR(lengthSeen, 15, 1e-4f);
}

TEST_F(PathCreatorTest, ListenersThatLeftOrWereDestroyedAreNotTold) {
    const auto leaving = path->JoinPathUpdated([&] { told.push_back("left"); });
    SceneObject* train = runtime.CreateObject("Train");
    path->JoinPathUpdated(*train->AddComponent<Watcher>(), [&] { told.push_back("destroyed"); });
    path->JoinPathUpdated([&] { told.push_back("stays"); });
    path->LeavePathUpdated(leaving);
    runtime.Destroy(train);
    runtime.Step(test::kFrame);
    // Counted before any notification goes out, so the two departed listeners must not depend on
    // one to be dropped.
    EXPECT_EQ(path->PathUpdatedListenerCount(), 1);
    path->NotifyPathModified();
    EXPECT_EQ(told, std::vector<std::string>{"stays"});
}

TEST_F(PathCreatorTest, ListenerLeavingDuringANotificationIsNotToldTwice) {
    // Declared ahead of the join and captured by reference, because the id is known only once the
    // join returns. A copy would still hold 0 inside the callback.
    PathCreator::ListenerId id = 0;
    id = path->JoinPathUpdated([&] {
        told.push_back("once");
        path->LeavePathUpdated(id);
    });
    path->NotifyPathModified();
    path->NotifyPathModified();
    EXPECT_EQ(told, std::vector<std::string>{"once"});
}

}  // namespace
}  // namespace rv
