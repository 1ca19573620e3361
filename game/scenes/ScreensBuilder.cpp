/*
 * Lays out the HUD, the main menu and the popups in code and ties them to the components that
 * drive them. A screen built here takes one path: create the screen object, add its GUI component,
 * then place widgets whose handlers point at that component. The components end up in GUIManager's
 * references, through which it later shows and hides them, while the ticket's animation goes to
 * LevelGenerator. The HUD and the main menu start shown, the popups hidden. The main menu has to
 * come before the later screens, because the settings screen is linked to it.
 */
#include "game/scenes/ScreensBuilder.h"

#include "engine/Animation.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "game/content/GameContent.h"
#include "game/flow/LevelGenerator.h"
#include "game/screens/GUIManager.h"
#include "game/screens/GameOverGUI.h"
#include "game/screens/InGameGUI.h"
#include "game/screens/LevelCompletedScreen.h"
#include "game/screens/MainMenuGUI.h"
#include "game/screens/NotEnoughCoinsGUI.h"
#include "game/screens/ReviveOfferScreen.h"
#include "game/screens/SettingsGUI.h"
#include "game/screens/SettingsScreen.h"
#include "game/screens/UiKit.h"
#include "game/shop/FreeTrainGUI.h"
#include "game/shop/FreeTrainOffer.h"
#include "game/shop/FreeTrainScreen.h"
#include "game/shop/TrainGUI.h"
#include "game/shop/TrainShopScreen.h"

namespace rv {

namespace {
using P = UiKit::Place;

// The ticket that sits big on screen until the run starts, then shrinks into the corner.
Animation* AddTicketAnimation(SceneObject& ticket) {
    auto* animation = ticket.AddComponent<Animation>();
    AnimationClip shrink;
    shrink.name = "TicketSmall";
    shrink.animatesPosition = false;
    // Each key holds a time, a position and a scale: the ticket swells to 1.15 times its size by
    // 0.15 s, then shrinks to nothing at 0.5 s. The zero positions have no effect while
    // animatesPosition is false, so the ticket stays where BuildHud put it.
    shrink.keys = {{0.0f, {0, 0, 0}, {1, 1, 1}}, {0.15f, {0, 0, 0}, {1.15f, 1.15f, 1}}, {0.5f, {0, 0, 0}, {0, 0, 1}}};
    animation->clips.push_back(shrink);
    animation->defaultClip = shrink.name;
    return animation;
}

// A hidden popup screen with its card and one button at the bottom that closes it.
template <typename Gui>
Gui* ClosableScreen(const char* name, SceneObject& canvas, const std::string& title, glm::vec4 color,
                    const char* closeHandler, const char* closeLabel, void (Gui::*close)()) {
    SceneObject* screen = UiKit::Screen(name, canvas, false, UiKit::kShade);
    // The component comes before the button, whose handler is bound to it and to the member
    // function passed as `close`.
    auto* gui = screen->AddComponent<Gui>();
    SceneObject* card = UiKit::Card(screen, title, color);
    UiKit::ButtonWithLabel(closeHandler, card, {{0.5f, 0.0f}, {0, 160}, {480, 160}}, closeLabel, color,
                           UiKit::Handler(gui, close), 64);
    return gui;
}
}  // namespace

void ScreensBuilder::Build(SceneObject& canvas, GUIManager& screens, LevelGenerator& level) {
    BuildHud(canvas, screens, level);
    BuildMainMenu(canvas, screens);
    BuildGameOver(canvas, screens);
    BuildLaterScreens(canvas, screens);
}

void ScreensBuilder::BuildHud(SceneObject& canvas, GUIManager& screens, LevelGenerator& level) {
    SceneObject* hud = UiKit::Screen("InGameGUI", canvas, true);
    auto* gui = hud->AddComponent<InGameGUI>();
    screens.inGameGUI = gui;

    SceneObject* bar = UiKit::Panel("LevelBar", hud, {{0.5f, 1.0f}, {0, -150}, {720, 56}}, {0.1f, 0.12f, 0.25f, 0.55f});
    Image* fill = UiKit::Picture("Fill", bar, {{0.5f, 0.5f}, {0, 0}, {700, 40}}, "rounded", UiKit::kGreen);
    // fillAmount is the share of the width that shows, so the bar starts empty and a level half
    // covered shows 350 of its 700 units once InGameGUI polls the progress.
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0;
    gui->progressImg = fill;
    // InGameGUI::Start overwrites this text with the stored level, and the empty destination below
    // with the city's name.
    gui->currentLevelText = UiKit::Label("LevelText", hud, {{0.5f, 1.0f}, {0, -80}, {700, 80}}, "LEVEL 1", 64);
    gui->destination = UiKit::Label("Destination", hud, {{0.5f, 1.0f}, {0, -225}, {700, 70}}, "", 52, UiKit::kGold);

    SceneObject* bonus = UiKit::Panel("BonusLevel", hud, {{0.5f, 1.0f}, {0, -330}, {520, 110}}, UiKit::kGold);
    UiKit::Label("Label", bonus, {{0.5f, 0.5f}, {0, 4}, {500, 100}}, "BONUS LEVEL", 64);
    // Stays hidden until ShowBonusLevelDisplay activates it through the reference stored next.
    bonus->SetActive(false);
    gui->bonusLevelDisplay = bonus;

    SceneObject* ticket = UiKit::Panel("Ticket", hud, {{0.5f, 0.5f}, {0, 320}, {560, 240}}, UiKit::kOrange);
    UiKit::Label("Label", ticket, {{0.5f, 0.5f}, {0, 30}, {520, 100}}, "TICKET", 72);
    UiKit::Label("Hint", ticket, {{0.5f, 0.5f}, {0, -55}, {520, 70}}, "HOLD TO DRIVE", 44);
    level.ticketAnimations.push_back(AddTicketAnimation(*ticket));
}

void ScreensBuilder::BuildMainMenu(SceneObject& canvas, GUIManager& screens) {
    SceneObject* menu = UiKit::Screen("MainMenuGUI", canvas, true);
    auto* gui = menu->AddComponent<MainMenuGUI>();
    menu->AddComponent<FreeTrainOffer>();
    screens.mainMenuGUI = gui;

    // The title sits between the HUD's ticket and the place of its "BONUS LEVEL" badge, clear of
    // both, since a bonus level's menu shows all three; the two side buttons flank PLAY at the
    // bottom, and the markers ride on the shop button.
    UiKit::Label("Title", menu, {{0.5f, 0.5f}, {0, 505}, {1000, 110}}, "RAILVEX", 100, UiKit::kWhite);
    // Offsets reach to a widget's centre: PLAY spans 320 to 520 units above the bottom edge and
    // the side buttons 95 to 265, so they stay apart even on a narrow canvas.
    UiKit::ButtonWithLabel("StartButtonClick", menu, {{0.5f, 0.0f}, {0, 420}, {640, 200}}, "PLAY", UiKit::kGreen,
                           UiKit::Handler(gui, &MainMenuGUI::StartButtonClick), 96);
    // Anchored to the right corner as SHOP is to the left, with mirrored offsets: 170 minus half
    // of 260 leaves a margin of 40 at either edge, whatever the canvas width.
    UiKit::ButtonWithLabel("OpenSettings", menu, {{1.0f, 0.0f}, {-170, 180}, {260, 170}}, "SETTINGS", UiKit::kBlue,
                           UiKit::Handler(gui, &MainMenuGUI::OpenSettings), 42);
    UiKit::ButtonWithLabel("OpenTrainShop", menu, {{0.0f, 0.0f}, {170, 180}, {260, 170}}, "SHOP", UiKit::kOrange,
                           UiKit::Handler(gui, &MainMenuGUI::OpenTrainShop), 56);

    // The three markers start hidden; the menu shows one of them on its first frame.
    auto marker = [menu](const char* name, glm::vec2 offset, const char* label, glm::vec4 color) {
        SceneObject* o = UiKit::Panel(name, menu, {{0.0f, 0.0f}, offset, {260, 64}}, color);
        UiKit::Label("Label", o, {{0.5f, 0.5f}, {0, 2}, {250, 60}}, label, 30);
        o->SetActive(false);
        return o;
    };
    // Train and TrainCrown share one place and one label and differ only in colour, so showing
    // both would cover one with the other. The crown marker clears them: they end at 305 + 32 =
    // 337 and it begins at 375 - 32 = 343.
    gui->Train = marker("Train", {170, 305}, "NEW TRAINS", UiKit::kBlue);
    gui->TrainCrown = marker("TrainCrown", {170, 305}, "NEW TRAINS", UiKit::kGold);
    gui->crown = marker("Crown", {170, 375}, "1000+", UiKit::kGold);
}

void ScreensBuilder::BuildGameOver(SceneObject& canvas, GUIManager& screens) {
    SceneObject* screen = UiKit::Screen("GameOverGUI", canvas, false, UiKit::kShade);
    auto* gui = screen->AddComponent<GameOverGUI>();
    screens.gameOverGUI = gui;
    SceneObject* card = UiKit::Card(screen, "CRASHED!", UiKit::kRed);
    UiKit::Label("Message", card, {{0.5f, 0.5f}, {0, 80}, {800, 200}}, "The crossing was closed.", 56, UiKit::kInk);
    UiKit::ButtonWithLabel("OnRetryButtonClick", card, {{0.5f, 0.0f}, {0, 200}, {560, 180}}, "RETRY", UiKit::kGreen,
                           UiKit::Handler(gui, &GameOverGUI::OnRetryButtonClick), 80);
}

void ScreensBuilder::BuildLaterScreens(SceneObject& canvas, GUIManager& screens) {
    // These two are handed the manager itself, while the builders below return their component and
    // leave storing it to this method.
    LevelCompletedScreen::Build(canvas, screens);
    ReviveOfferScreen::Build(canvas, screens);

    auto* settingsGui = SettingsScreen::Build(canvas, GameContent::Loaded().settings);
    screens.settingsGUI = settingsGui;
    // BuildMainMenu has filled this reference by now; in the reverse order the check would quietly
    // skip the link. The menu receives the scene object that carries the settings component, not
    // the component.
    if (MainMenuGUI* menu = screens.mainMenuGUI.Get()) menu->settings = &settingsGui->Object();
    screens.trainGUI = TrainShopScreen::Build(canvas, GameContent::Loaded());
    screens.notEnoughCoinsGUI =
        ClosableScreen<NotEnoughCoinsGUI>("NotEnoughCoinsGUI", canvas, "NOT ENOUGH COINS", UiKit::kRed,
                                          "CloseNotEnoughCoinsGUI", "OK", &NotEnoughCoinsGUI::CloseNotEnoughCoinsGUI);

    screens.freeTrainGUI = FreeTrainScreen::Build(canvas);
}

}  // namespace rv
