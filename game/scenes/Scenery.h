#pragma once
#include <glm/glm.hpp>

namespace rv {

class SceneObject;
class VertexPath;

// The city the track runs through: a ground plane, rows of buildings on both sides with trees and
// lamps between them, and crossing signs where obstacles guard the track. Everything is placed
// from the level's scenery seed, so a level looks the same every time it loads.
class Scenery {
public:
    struct Options {
        float trackWidth = 2.2f;
        int seed = 1;
        int buildingsPerSide = 24;
        glm::vec4 groundColor{0.55f, 0.8f, 0.45f, 1};
    };

    static void Build(SceneObject& levelRoot, const VertexPath& track, const Options& options);
    // The clearance a building keeps from the centre line of any part of the track.
    static constexpr float kBuildingClearance = 7.0f;

private:
    static void BuildGround(SceneObject& city, const VertexPath& track, const glm::vec4& color);
};

}  // namespace rv
