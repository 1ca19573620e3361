#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace rv {

class SceneObject;
class ShopItem;

// Opens the free train offer on the main menu's first frame when the player has just reached
// the required level of a level item of the shop that is not bought yet, offering that train
// with its required level (so from level 7 on it takes an advertisement). It keeps nothing of
// its own: a gift taken or declined is bought and not offered again; an advertisement train
// declined is offered again at the next load while the level stays the same.
// The menu's level was built with the train selected before the offer opened, so when the
// offer closes with another train selected the scene is loaded again behind it, before PLAY
// can be tapped: the train just taken is the one that drives.
class FreeTrainOffer : public Component {
public:
    void Start() override;

    // The first level item of the shop, in shop order, that is due at `level`, or null.
    static ShopItem* DueItem(int level);

private:
    Sequence ReloadWhenTheTrainChanges(Ref<SceneObject> panel, std::string loadedTrain);
};

}  // namespace rv
