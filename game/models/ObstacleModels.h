#pragma once
#include "game/content/LevelDefinition.h"
#include "game/models/ObstacleModel.h"

namespace rv {

// The obstacles that guard crossings. The root stands on the track's centre line looking along
// the track (+z), so local x runs across the track; the moving parts are laid out for the
// motions the obstacles play:
// - gate: the arm's pivot turns about its local z; at identity the arm lies across the track
//   from the post, at 80 degrees it stands raised;
// - block: slides along local x between +1.4 and -1.4 and clears the train at either end;
// - big gate: a wall across the track that sinks on local y from 0 to -1.8, out of sight;
// - double block: two halves at +1.4 and -1.4 that meet on the centre line at 0;
// - rotating: a turnstile arm spinning about y on a post beside the track.
// `side` says where the gate's post and the turnstile's post stand (middle counts as right).
class ObstacleModels {
public:
    static constexpr float kSlideEnd = 1.4f;
    static constexpr float kSunkDepth = -1.8f;
    static constexpr float kGateRaised = 80.0f;

    static ObstacleModel Build(LevelDefinition::ObstacleKind kind, LevelDefinition::Side side, SceneObject* parent);

    static ObstacleModel Gate(LevelDefinition::Side side, SceneObject* parent);
    static ObstacleModel Block(SceneObject* parent);
    static ObstacleModel BigGate(SceneObject* parent);
    static ObstacleModel DoubleBlock(SceneObject* parent);
    static ObstacleModel Rotating(LevelDefinition::Side side, SceneObject* parent);
};

}  // namespace rv
