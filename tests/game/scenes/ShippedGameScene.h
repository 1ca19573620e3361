#pragma once
#include <gtest/gtest.h>

#include <optional>

#include "engine/Runtime.h"
#include "game/progress/StorageManager.h"
#include "game/scenes/GameLoader.h"
#include "game/scenes/GameScene.h"
#include "platform/Platform.h"

namespace rv::test {

// The real game scene built from the shipped content with the scripted platform services, at
// the stored level given (or the store's own), before its first frame. Call it with
// ASSERT_NO_FATAL_FAILURE so a test stops when the content cannot be read.
inline void LoadShippedGameScene(Runtime& rt, std::optional<int> storedLevel = std::nullopt) {
    Platform::InstallScriptedForms();
    const auto error = GameLoader::Load(RAILVEX_CONTENT_DIR);
    ASSERT_FALSE(error) << *error;
    if (storedLevel) rt.Prefs().SetInt(StorageManager::kLevelKey, *storedLevel);
    ASSERT_TRUE(rt.LoadSceneNow(GameScene::kName));
}

}  // namespace rv::test
