#pragma once
#include <map>
#include <string>

#include "game/models/TrainSideView.h"

namespace rv {

class SceneObject;
struct ShopDefinition;
struct TrainDefinition;

// The shop's picture of a train: its locomotive's side view (TrainSideView) as one image per
// shape, farther parts first.
class TrainIconTemplate {
public:
    static constexpr float kWidth = 300.0f;  // canvas units; the height follows the model

    // Registers "Trainicons/<name>" for every item of the shop, drawn once, here.
    static void Register(const ShopDefinition& shop, const std::map<std::string, TrainDefinition>& trains);

    // The icon's widgets: a root of kWidth across with one image per shape.
    static SceneObject* Build(const TrainSideView::Drawing& drawing);
};

}  // namespace rv
