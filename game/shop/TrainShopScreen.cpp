/*
 * Builds the shop's widgets in code and wires them to one TrainGUI. The controller is made first,
 * because the later steps store widgets in its fields and bind taps to its methods. Each tile
 * receives only its price or level as plain values; the ShopItemTags component on the grid turns
 * them into tag text once the shop is shown. The 3D preview pack comes last and is handed to the
 * same controller.
 */
#include "game/shop/TrainShopScreen.h"

#include <algorithm>
#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "game/content/GameContent.h"
#include "game/progress/CoinValue.h"
#include "game/screens/AdButton.h"
#include "game/screens/UiKit.h"
#include "game/shop/FreeTrainMessage.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopItemTags.h"
#include "game/shop/TrainGUI.h"
#include "game/shop/TrainIcon.h"
#include "game/shop/TrainShopStage.h"

namespace rv {

namespace {
using P = UiKit::Place;

// TrainIcon::ShowIn reads this alpha as the holder's fade, then makes the panel opaque and moves
// the fade into the veil: 0.45 here becomes a veil alpha of 0.55.
constexpr glm::vec4 kIconBack{0.62f, 0.82f, 1.0f, TrainShopScreen::kLockedAlpha};
constexpr glm::vec4 kGridBack{0.1f, 0.12f, 0.25f, 0.75f};
constexpr float kControlsY = 1130;  // from the bottom; the preview train stands above
// The grid keeps clear of the banner advertisement at the bottom of the screen.
constexpr float kGridBottom = 130;

SceneObject* Hidden(SceneObject* object) {
    object->SetActive(false);
    return object;
}

// A tag is hidden until ShopItem::Setup writes its text and shows it.
void Tag(const char* name, SceneObject& item, glm::vec4 color) {
    // Centred 44 above the tile's bottom and 64 high, the tag reaches from 12 to 76; the icon
    // panel starts at 87, so the two do not overlap.
    SceneObject* tag = UiKit::Panel(name, &item, {{0.5f, 0.0f}, {0, 44}, {220, 64}}, color);
    // The label has to stay the tag's child 0, where ShopItem expects the text.
    UiKit::Label("Text", tag, {{0.5f, 0.5f}, {0, 2}, {210, 60}}, "", 42);
    Hidden(tag);
}
}  // namespace

TrainGUI* TrainShopScreen::Build(SceneObject& canvas, const GameContent& content) {
    SceneObject* screen = UiKit::Screen("TrainGUI", canvas, false);
    auto* gui = screen->AddComponent<TrainGUI>();
    BuildHeader(*screen, *gui);
    BuildControls(*screen, *gui);
    BuildItems(*screen, *gui, content);
    // The pack arrives inactive; TrainGUI::SetupTrainGUI switches it on once the selected item is
    // known.
    gui->trainShopTrainPack = TrainShopStage::Build(content);
    return gui;
}

void TrainShopScreen::BuildHeader(SceneObject& screen, TrainGUI& gui) {
    // At 180 high and centred 90 below the top, the strip meets the screen's edge; the other
    // header widgets share its centre line.
    UiKit::Panel("Header", &screen, {{0.5f, 1.0f}, {0, -90}, {Canvas::kReferenceSize.x, 180}}, UiKit::kOrange, "rect");
    UiKit::Label("Title", &screen, {{0.5f, 1.0f}, {-40, -90}, {440, 150}}, "TRAINS", 84);
    UiKit::ButtonWithLabel("CloseTrainShop", &screen, {{0.0f, 1.0f}, {120, -90}, {200, 130}}, "BACK", UiKit::kRed,
                           UiKit::Handler(&gui, &TrainGUI::CloseTrainShop), 52);
    SceneObject* counter =
        UiKit::Panel("CoinCounter", &screen, {{1.0f, 1.0f}, {-190, -90}, {320, 120}}, {0.1f, 0.12f, 0.25f, 0.8f});
    UiKit::Picture("CoinIcon", counter, {{0.0f, 0.5f}, {60, 0}, {80, 80}}, "circle", UiKit::kGold);
    Text* coins = UiKit::Label("Coins", counter, {{0.5f, 0.5f}, {40, 0}, {220, 100}}, "0", 60);
    // Kept so that ClickUnlockButton can refresh the counter after a purchase.
    gui.coinCountScript = coins->Object().AddComponent<CoinValue>();
}

void TrainShopScreen::BuildControls(SceneObject& screen, TrainGUI& gui) {
    // Both buttons take this same place, which works because TrainGUI hides all the controls
    // before it shows one.
    const P control{{0.5f, 0.0f}, {0, kControlsY}, {620, 160}};
    gui.unlockButton = Hidden(&UiKit::ButtonWithLabel("ClickUnlockButton", &screen, control, "UNLOCK", UiKit::kGreen,
                                                      UiKit::Handler(&gui, &TrainGUI::ClickUnlockButton), 72)
                                   ->Object());

    Button* ad = UiKit::ButtonWithLabel("FreeTrainAdUnlock", &screen, control, "FREE TRAIN", UiKit::kBlue,
                                        UiKit::Handler(&gui, &TrainGUI::FreeTrainAdUnlock), 64);
    AdButton::AddIndicator(*ad, {80, 0});
    gui.adFreeTrainButton = Hidden(&ad->Object());

    SceneObject* message = UiKit::Panel("FreeTrainMessage", &screen, {{0.5f, 0.0f}, {0, kControlsY}, {760, 190}},
                                        {0.1f, 0.12f, 0.25f, 0.85f});
    auto* progress = message->AddComponent<FreeTrainMessage>();
    progress->progressMessage = UiKit::Label("Message", message, {{0.5f, 1.0f}, {0, -55}, {720, 90}}, "", 60);
    SceneObject* bar = UiKit::Panel("Bar", message, {{0.5f, 0.0f}, {0, 50}, {660, 48}}, {1, 1, 1, 0.25f});
    // 650 by 38 inside 660 by 48 leaves a rim of 5 units all round.
    Image* fill = UiKit::Picture("Fill", bar, {{0.5f, 0.5f}, {0, 0}, {650, 38}}, "rounded", UiKit::kGold);
    fill->fillMethod = FillMethod::Horizontal;
    progress->progressImg = fill;
    gui.freeTrainMessage = Hidden(message);
}

void TrainShopScreen::BuildItems(SceneObject& screen, TrainGUI& gui, const GameContent& content) {
    const int count = int(content.shop.items.size());
    // Rounds up: 7 items need 3 rows and 10 need 4. An empty shop still counts as one row, so the
    // division by rows below is never by zero.
    const int rows = std::max(1, (count + kColumns - 1) / kColumns);
    const float pitch = kTile + kTileGap;
    // The grid keeps to the lower half; more rows than three make every tile smaller.
    const float fit = std::min(1.0f, 3.0f / float(rows));
    // Always three rows high, whatever the item count: 940 by 930 with a pitch of 300.
    const glm::vec2 backSize{kColumns * pitch + 40, 3 * pitch + 30};
    SceneObject* back =
        UiKit::Panel("ItemsBack", &screen, {{0.5f, 0.0f}, {0, kGridBottom + 0.5f * backSize.y}, backSize}, kGridBack);
    SceneObject* grid = UiKit::Panel("Items", back, {{0.5f, 0.5f}, {0, 0}, {kColumns * pitch, rows * pitch}});
    // Four rows give a scale of 0.75, and 4 * 300 * 0.75 = 900 is the height of three rows at full
    // size. Both axes shrink alike, so the tiles stay square.
    grid->GetTransform().SetLocalScale({fit, fit, 1});
    // Added before any tile exists, which relies on the screen being hidden: Awake has to run
    // after the loop below.
    grid->AddComponent<ShopItemTags>();
    gui.itemsParent = grid;
    for (int i = 0; i < count; ++i) {
        const ShopDefinition::Item& def = content.shop.items[size_t(i)];
        SceneObject* item = BuildItem(*grid, gui, def.name.c_str(), def.isUnlockForCoins, def.purchaseValue);
        // Cells are counted from the grid's centre, with rows going down. Among 9 items, item 0
        // gets (-1, 1), placed at (-300, 300), and item 4 gets (0, 0).
        const glm::vec2 cell{float(i % kColumns) - 0.5f * float(kColumns - 1),
                             0.5f * float(rows - 1) - float(i / kColumns)};
        item->GetTransform().SetLocalPosition({cell * pitch, 0});
    }
    // The marker goes to the item looked at when the shop opens.
    Image* marker = UiKit::Picture("SelectedIcon", grid, {{0.5f, 0.5f}, {0, 0}, {84, 84}}, "circle", UiKit::kGreen);
    marker->catchesTaps = false;  // it sits on a tile's corner; taps go to the tiles
    gui.selectedIcon = &marker->Object();
}

SceneObject* TrainShopScreen::BuildItem(SceneObject& grid, TrainGUI& gui, const char* name, bool forCoins, int value) {
    // The tile carries the train's name, by which TrainGUI finds the item and the pack finds its
    // preview train.
    SceneObject* item = UiKit::Panel(name, &grid, {{0.5f, 0.5f}, {0, 0}, {kTile, kTile}}, UiKit::kWhite);
    auto* shopItem = item->AddComponent<ShopItem>();
    shopItem->isUnlockForCoins = forCoins;
    shopItem->purchaseValue = value;
    // The handler tests both references, so a tap does nothing when either is empty.
    item->AddComponent<Button>()->Bind(std::string("ClickShopItem:") + name,
                                       [shop = Ref<TrainGUI>(&gui), tile = Ref<SceneObject>(item)] {
                                           if (shop && tile) shop->ClickShopItem(*tile);
                                       });
    // Children by index: the icon, the price tag, the level tag.
    SceneObject* icon = UiKit::Panel("Icon", item, {{0.5f, 0.5f}, {0, 32}, {250, 170}}, kIconBack);
    // The icon and its veil go under the icon panel, not the tile, so the tile's child indexes
    // stay 0, 1 and 2.
    TrainIcon::ShowIn(*icon, name);
    Tag("PriceTag", *item, UiKit::kGold);
    Tag("LevelTag", *item, UiKit::kBlue);
    return item;
}

}  // namespace rv
