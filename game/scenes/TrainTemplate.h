#pragma once

namespace rv {

class SceneObject;
struct TrainDefinition;

// Builds the object tree of a train template: the locomotive with its normal and two crash
// models and the train's volumes, and sixteen wagons that follow the track from the start,
// slot 0 shown and the rest hidden and small until coupled.
class TrainTemplate {
public:
    static constexpr const char* kPickUpTag = "MagneticArea";
    static constexpr const char* kStopVolumeTag = "EngineStopTrigger";

    static SceneObject* Build(const TrainDefinition& train);

private:
    static SceneObject* BuildLocomotive(const TrainDefinition& train, SceneObject& root);
    static void AddVolumes(const TrainDefinition& train, SceneObject& locomotive);
    static SceneObject* BuildWagon(const TrainDefinition& train, SceneObject& root, int slot);
};

}  // namespace rv
