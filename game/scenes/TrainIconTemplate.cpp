/*
 * Turns side-view drawings of trains into icon templates for the shop: Register draws each item's
 * train once, and the builder it files makes fresh widgets from that stored drawing.
 */
#include "game/scenes/TrainIconTemplate.h"

#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/UiRect.h"
#include "game/content/ShopDefinition.h"
#include "game/content/TrainDefinition.h"
#include "game/shop/TrainIcon.h"

namespace rv {

void TrainIconTemplate::Register(const ShopDefinition& shop, const std::map<std::string, TrainDefinition>& trains) {
    // Each shop item must have a train of the same name, since `at` throws for a missing key.
    for (const ShopDefinition::Item& item : shop.items)
        Resources::Register(TrainIcon::kPathPrefix + item.name,
                            [drawing = TrainSideView::Draw(trains.at(item.name))] { return Build(drawing); });
}

SceneObject* TrainIconTemplate::Build(const TrainSideView::Drawing& drawing) {
    SceneObject* root = SceneObject::Create(TrainIcon::kObjectName);
    // One scale for both axes keeps the proportions: a drawing 5 wide and 2 high becomes 300 by
    // 120. A drawing without width gets scale 0 instead of a division by zero.
    const float unit = drawing.size.x > 0 ? kWidth / drawing.size.x : 0;
    root->AddComponent<UiRect>()->size = drawing.size * unit;
    for (const TrainSideView::Shape& s : drawing.shapes) {
        SceneObject* part = SceneObject::Create("Part", root);
        part->AddComponent<UiRect>()->Place({0.5f, 0.5f}, s.centre * unit, s.size * unit);
        auto* image = part->AddComponent<Image>();
        image->shape = s.round ? "circle" : "rect";
        image->color = s.colour;
        image->catchesTaps = false;  // a tap on the picture belongs to the button under it
    }
    return root;
}

}  // namespace rv
