/*
 * Turns the content directory into registered templates and scenes. Load reads the content first
 * and hands the result to Register, which sets the number culture and then files builders that run
 * later, when something is asked for by its path or name.
 */
#include "game/scenes/GameLoader.h"

#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "game/content/GameContent.h"
#include "game/flow/LevelGenerator.h"
#include "game/scenes/CoinTemplate.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LevelTemplate.h"
#include "game/scenes/PooledObjects.h"
#include "game/scenes/TemplateBrowserScene.h"
#include "game/scenes/TrainIconTemplate.h"
#include "game/scenes/TrainTemplate.h"
#include "game/screens/LevelCompletedScreen.h"
#include "platform/NumberCulture.h"
#include "platform/Platform.h"

namespace rv {

std::optional<std::string> GameLoader::Load(const std::filesystem::path& contentDir) {
    // A failed read returns before anything is registered.
    if (auto error = GameContent::Read(contentDir)) return error;
    Register(GameContent::Loaded());
    return std::nullopt;
}

void GameLoader::Register(const GameContent& content) {
    // The result of Find is used unchecked, so the culture's name must be a known one by this
    // point.
    Platform::SetCulture(*NumberCulture::Find(content.settings.culture));
    // Each builder keeps a pointer to the map's own element, not a copy, so the content must stay
    // alive and its entries in place for as long as the templates can be built.
    for (const auto& [number, level] : content.levels)
        Resources::Register(LevelGenerator::kLevelPathPrefix + std::to_string(number),
                            [level = &level] { return LevelTemplate::Build(*level); });
    for (const auto& [name, train] : content.trains)
        Resources::Register(LevelGenerator::kTrainPathPrefix + name,
                            [train = &train] { return TrainTemplate::Build(*train); });
    TrainIconTemplate::Register(content.shop, content.trains);
    PooledObjects::Register();
    CoinTemplate::Register();
    LevelCompletedScreen::Register();
    Scenes::Register(GameScene::kName, [] { GameScene::Build(GameContent::Loaded()); });
    TemplateBrowserScene::Register(content);
}

}  // namespace rv
