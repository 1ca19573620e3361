/*
 * Hides every train, then shows the one named like the shop's selectedTransform; with no shop,
 * item or match, all stay hidden.
 */
#include "game/shop/TrainShopTrainsPack.h"

#include "engine/SceneObject.h"
#include "game/shop/TrainGUI.h"

namespace rv {

void TrainShopTrainsPack::OnEnable() {
    for (SceneObject* train : Object().Children()) train->SetActive(false);
    const TrainGUI* shop = TrainGUI::Instance.Get();
    const SceneObject* looked = shop ? shop->selectedTransform.Get() : nullptr;
    if (!looked) return;
    if (SceneObject* train = Object().FindChild(looked->Name())) train->SetActive(true);
}

}  // namespace rv
