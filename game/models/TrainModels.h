#pragma once

namespace rv {

class SceneObject;
struct TrainDefinition;

// The locomotives and wagons, in the train's own colours and style ("steam", "diesel",
// "bullet"), each standing at the origin of its parent and looking along +z.
//
// A model's root turns a quarter about y so that its own x axis runs forward, y up and z to the
// left: the axes the wheel and side-rod animation drives. Its direct children "wheelL1",
// "wheelL2", "wheelR1" and "wheelR2" turn about their own z axis, which points out of the
// train on each side; the steam style also has the side rods "lodL1", "lodL2", "lodL3",
// "lodR1", "lodR2", "lodR3" resting at the bottom of their crank circles. The solid body
// hangs under the root as "Body", turned back to the train's axes.
class TrainModels {
public:
    static SceneObject* Locomotive(const TrainDefinition& train, SceneObject* parent);
    // The two crash models, in the order of the crash slots: 0 lies tipped on its side and
    // blackened (the first crash); 1 lies further over, burnt darker, with its roof, wheels and
    // chimney strewn about (a crash after a revive).
    static SceneObject* LocomotiveCrash(const TrainDefinition& train, int slot, SceneObject* parent);
    // About `wagonLength` long: underframe, body, roof, windows and four wheels.
    static SceneObject* Wagon(const TrainDefinition& train, SceneObject* parent);
};

}  // namespace rv
