#pragma once

namespace rv {

class SceneObject;

// People and gifts waiting beside the track. A waiting passenger or gift is a root that wears one
// of several looks, picked when the level starts and only then made under it.
class PassengerModels {
public:
    static constexpr int kLooks = 6;
    static constexpr int kGiftLooks = 3;
    static constexpr int kDroppingLooks = 4;
    // The most objects one look of a waiting passenger or gift is made of.
    static constexpr int kMostObjectsInALook = 11;
    // The size the dropping passenger grows to on the platform; its looks are built larger by the
    // inverse, so that a grown one stands as tall as a waiting one.
    static constexpr float kDroppingGrownScale = 0.22f;

    // One figure, about 1.1 tall, feet at the origin, facing +z: legs, body, arms, head, hair and
    // a prop that tells the looks apart (hat, suitcase, backpack...). `look` wraps round kLooks.
    static SceneObject* Person(int look, SceneObject* parent);
    // The root of a waiting passenger, whose looks are Person's first kLooks.
    static SceneObject* Passenger(SceneObject* parent);
    // The root of a waiting gift, whose kGiftLooks looks are GiftLook's.
    static SceneObject* Gift(SceneObject* parent);
    // A gift box with a crossed ribbon and a bow, in one of kGiftLooks colourings (`look` wraps).
    static SceneObject* GiftLook(int look, SceneObject* parent);
    // A root with one child "Person": the parent of the looks that a dropping passenger chooses
    // from, the first kDroppingLooks of DroppingLook's.
    static SceneObject* DroppingPassenger(SceneObject* parent);
    // A figure of Person's, built larger by the dropping passenger's grown scale.
    static SceneObject* DroppingLook(int look, SceneObject* parent);
};

}  // namespace rv
