#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace rv {

class PathCreator;
class RoadMeshCreator;
class SceneObject;

// The root of a level template. On its first frame it builds the track and platform meshes and
// hands the track, its length and the bonus flag to the level flow, which then loads the train.
class Level : public Component {
public:
    static constexpr float kPlatformMeshHeight = -0.1f;

    Ref<RoadMeshCreator> trackRoadMeshCreator;
    Ref<RoadMeshCreator> platformRoadMeshCreator;
    Ref<SceneObject> platformMesh;
    Ref<PathCreator> track;
    float levelLength = 50;
    bool isBonusLevel = false;

    void Start() override;

private:
    void BuildMeshes();
    void HandOverToLevelFlow();
};

}  // namespace rv
