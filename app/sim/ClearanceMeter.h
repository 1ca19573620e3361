#pragma once
#include <limits>
#include <vector>

#include "engine/Ref.h"

namespace rv {

class BoxCollider;
class Runtime;
struct WorldShape;

// How close the locomotive came to the obstacles: the gap between its pick-up volume, which an
// obstacle must touch to end the run, and every deadly part of every obstacle, after each frame.
// The gap of two boxes is the widest one along their separating axes (the faces of either and
// the crosses of their edges): never more than their true distance, and equal to it wherever a
// face or an edge is what comes closest.
class ClearanceMeter {
public:
    // Finds the train's volume and the obstacles' parts in the scene as it is now.
    void Find(const Runtime& runtime);
    void Measure();
    float Smallest() const { return smallest_; }
    bool Measured() const { return smallest_ < std::numeric_limits<float>::infinity(); }

    static float Gap(const WorldShape& a, const WorldShape& b);

private:
    Ref<BoxCollider> pickUp_;
    std::vector<Ref<BoxCollider>> deadly_;
    float smallest_ = std::numeric_limits<float>::infinity();
};

}  // namespace rv
