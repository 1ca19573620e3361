#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/content/LevelDefinition.h"

namespace rv {

class Obstacle;
class PathCreator;
class RotationScript;
class SceneObject;
class VertexPath;

// Builds the object tree of a level template from its definition: the track and its road
// mesh, the platform, the finish line, obstacles with their stop triggers, passengers, gifts,
// crowds and the city around it all.
class LevelTemplate {
public:
    static SceneObject* Build(const LevelDefinition& level);

    // The height of the platform's walking surface, on a level laid at height 0: above the track
    // bed, below the train's footplate.
    static constexpr float kPlatformTop = 0.35f;

    // A place beside the track: `across` units to the right of the centre line (left is negative).
    struct TrackSpot {
        glm::vec3 position;
        glm::quat rotation;
    };
    static TrackSpot SpotAt(const VertexPath& track, float distance, float across);
    static float SideSign(LevelDefinition::Side side) {
        return side == LevelDefinition::Side::Left ? -1.0f : side == LevelDefinition::Side::Right ? 1.0f : 0.0f;
    }

    // The obstacle itself on `holder`: its model, its deadly parts and what moves it, which is
    // what its stop trigger stops (a rotating obstacle spins, the others run their motion).
    struct MovingObstacle {
        Obstacle* obstacle = nullptr;
        RotationScript* spin = nullptr;
    };
    static MovingObstacle BuildMovingObstacle(const LevelDefinition::Obstacle& obstacle, SceneObject& holder);

private:
    static PathCreator* BuildTrack(const LevelDefinition& level, SceneObject& root);
    static void BuildPlatform(const LevelDefinition& level, const VertexPath& track, SceneObject& root);
    static void BuildFinishLine(const LevelDefinition& level, const VertexPath& track, SceneObject& root);
    static void BuildObstacle(const LevelDefinition::Obstacle& obstacle, const VertexPath& track, SceneObject& root);
    static void BuildPassenger(const LevelDefinition::Passenger& passenger, const VertexPath& track, SceneObject& root);
    static void BuildCrowd(const LevelDefinition::Crowd& crowd, const VertexPath& track, SceneObject& root);
    static void BuildCoinRow(const LevelDefinition::CoinRow& row, PathCreator& track, SceneObject& root);
};

}  // namespace rv
