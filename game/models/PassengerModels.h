#pragma once

namespace rv {

class SceneObject;

// People and gifts waiting beside the track. A waiting passenger or gift is a root whose children
// are its alternative looks, all inactive: the passenger picks one when the level starts.
class PassengerModels {
public:
    static constexpr int kLooks = 6;
    static constexpr int kGiftLooks = 3;
    static constexpr int kDroppingLooks = 4;
    // The size the dropping passenger grows to on the platform; its looks are built larger by the
    // inverse, so that a grown one stands as tall as a waiting one.
    static constexpr float kDroppingGrownScale = 0.22f;

    // One figure, about 1.1 tall, feet at the origin, facing +z: legs, body, arms, head, hair and
    // a prop that tells the looks apart (hat, suitcase, backpack...). `look` wraps round kLooks.
    static SceneObject* Person(int look, SceneObject* parent);
    // A root with kLooks inactive figures.
    static SceneObject* Passenger(SceneObject* parent);
    // A root with kGiftLooks inactive gift boxes, each with a crossed ribbon and a bow.
    static SceneObject* Gift(SceneObject* parent);
    // A root with one child "Person" holding kDroppingLooks inactive figures: the parent of the
    // alternative looks that a dropping passenger chooses from.
    static SceneObject* DroppingPassenger(SceneObject* parent);
};

}  // namespace rv
