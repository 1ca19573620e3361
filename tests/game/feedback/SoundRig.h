#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/feedback/KestrowHapticManager.h"
#include "game/feedback/SoundManager.h"
#include "game/progress/StorageManager.h"
#include "tests/support/Frame.h"

namespace rv::test {

inline std::shared_ptr<AudioClip> ClipOf(float seconds) {
    return std::make_shared<AudioClip>("tone", 1000, std::vector<float>(size_t(seconds * 1000), 0.1f));
}

// A sound manager whose eleven slots are children of its object, each a clip of one second
// (the engine slot included, so tests can tell a restart from a carry-on), with the progress
// store and the haptic manager beside it, as the game scene holds them.
inline SoundManager* BuildSoundManager(Runtime& rt) {
    SoundManager* manager = nullptr;
    rt.Build([&] {
        rt.CreateObject("StorageManager")->AddComponent<StorageManager>();
        rt.CreateObject("KestrowHapticManager")->AddComponent<KestrowHapticManager>();
        SceneObject* root = rt.CreateObject("SoundManager");
        manager = root->AddComponent<SoundManager>();
        for (int slot = 0; slot < SoundManager::kSlotCount; ++slot) {
            auto* source = rt.CreateObject("slot" + std::to_string(slot), root)->AddComponent<AudioSource>();
            source->clip = ClipOf(1.0f);
            manager->gameSounds.push_back(source);
        }
    });
    return manager;
}

inline void StepSeconds(Runtime& rt, double seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) rt.Step(kFrame);
}

}  // namespace rv::test
