#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "paths/EndOfPathInstruction.h"

namespace rv {

class ObjectTemplate;
class PathCreator;

// Lays a row of coins along a stretch of a path when its level starts: one coin every
// `distanceBetweenCoins` from just past `distanceTravelled` until `maxDistance` is reached.
// The generator walks along the path itself as it lays them and does nothing afterwards.
class CoinsGenerator : public Component {
public:
    Ref<PathCreator> pathCreator;
    EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Stop;
    float distanceTravelled = 9;
    float maxDistance = 50;
    const float distanceBetweenCoins = 0.55f;
    const ObjectTemplate* coinPrefab = nullptr;

    void Start() override;

    // The path was edited: the next laying would start where the generator now stands.
    void OnPathChanged();

    Sequence GenerateCoins();
};

}  // namespace rv
