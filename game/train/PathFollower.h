#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "paths/EndOfPathInstruction.h"
#include "paths/PathCreator.h"

namespace rv {

// One moving part of a train (the locomotive or a wagon). It keeps its distance along the track
// and, every physics step, adds the train's speed to it and stands at that place on the path,
// facing along it. The train is a set of such followers sharing one speed, so the gaps between
// wagons are just the differences of their distances and never drift.
class PathFollower : public Component {
public:
    static constexpr float kCouplingSeconds = 2.0f;
    static constexpr float kReverseDistance = 3.0f;

    Ref<PathCreator> pathComponent;
    EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Loop;
    float distanceTravelled = 0;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void OnPathChanged();
    // Couples this wagon: shows its model and grows it to full size.
    void AddBoggie();
    Sequence AddBoggieOverTime();
    void ReverseTrainForRevive();

    // Stands at `distanceTravelled` on the path, facing along it; nothing without a path. The
    // pose is worked out when first looked at: most wagons wait hidden and are never looked at.
    void PlaceOnPath();

private:
    void EmitCoupled() const;
    size_t segmentHint_ = 0;                      // the path's segment it stood on last, where the next look begins
    std::shared_ptr<const VertexPath> placedOn_;  // the path its pose waits on
};

}  // namespace rv
