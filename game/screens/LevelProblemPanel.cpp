/*
 * Builds a hidden card on a canvas of its own and keeps a reference to its message label. That
 * label holds the only copy of the text: Show writes it and Shown reads it back.
 */
#include "game/screens/LevelProblemPanel.h"

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "game/screens/UiKit.h"

namespace rv {

LevelProblemPanel* LevelProblemPanel::Create() {
    SceneObject* root = SceneObject::Create("LevelProblemPanel");
    root->GetRuntime().MarkSurvivesLoads(root);
    root->AddComponent<Canvas>()->sortOrder = kSortOrder;
    auto* panel = root->AddComponent<LevelProblemPanel>();

    // The card is anchored to the canvas middle, so half the reference size turns the canvas point
    // into an offset.
    const glm::vec2 offset = kCardCentre - Canvas::kReferenceSize * 0.5f;
    SceneObject* card = UiKit::Panel("Card", root, {{0.5f, 0.5f}, offset, kCardSize}, kCardColor);
    card->GetComponent<Image>()->catchesTaps = false;
    const float inner = kCardSize.x - 60;
    UiKit::Label("Title", card, {{0.5f, 1}, {0, -50}, {inner, 70}}, kTitle, kTitleSize, UiKit::kGold);
    // 420 - 140 = 280 units high and 40 below the middle, which leaves the title its room.
    panel->message_ = UiKit::Label("Message", card, {{0.5f, 0.5f}, {0, -40}, {inner, kCardSize.y - 140}}, "",
                                   kMessageSize, UiKit::kWhite, TextAlignment::UpperLeft);
    root->SetActive(false);
    return panel;
}

void LevelProblemPanel::Show(const std::string& problems) {
    message_->text = problems;
    Object().SetActive(!problems.empty());
}

const std::string& LevelProblemPanel::Shown() const { return message_->text; }

}  // namespace rv
