#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneInstance.h"
#include "engine/Sequence.h"
#include "game/content/TrainDefinition.h"
#include "game/train/LevelRun.h"

namespace rv {

class Animation;
class PathCreator;
class PathFollower;
class SceneObject;

// The hub of one run: loads the stored level and the train, holds the run's flags, counts the
// passengers and couples a wagon every few of them, reports how far the level is done, runs the
// crash and game-over sequence and names each level's destination city. The run's state that
// the train and the track share lives in its LevelRun part.
class LevelGenerator : public LevelRun, public SceneInstance<LevelGenerator, InstanceRule::FirstWins, LevelRun> {
public:
    using SceneInstance::Instance;
    static constexpr int kLevelTemplateCount = 30;
    static constexpr int kLastCoupledSlot = kWagonSlots - 1;
    static constexpr float kStartDistance = TrainDefinition::kLocomotiveStart;
    static constexpr int kNormalLevelCoins = 75;
    static constexpr int kBonusLevelCoins = 100;
    static constexpr float kCrashModelSwapSeconds = 0.04f;
    static constexpr float kReviveOfferSeconds = 0.4f;
    static constexpr float kGameOverScreenSeconds = 1.0f;
    static constexpr float kFallBoggieSeconds = 0.5f;
    static constexpr const char* kLevelPathPrefix = "Levels/Level";
    static constexpr const char* kTrainPathPrefix = "Trains/";
    static constexpr std::array<std::string_view, 20> kCities = {
        "Newyork", "Paris",   "London", "Denver", "Austin", "Phoenix", "Monaco", "Amsterdam", "Columbus", "Nashville",
        "Madison", "Jackson", "Athens", "Berlin", "Mumbai", "Delhi",   "Riga",   "Minsk",     "Prague",   "Olympia"};

    float levelLength = 50;
    bool isBonusLevel = false;
    bool oneMoreChanceUsed = false;
    Ref<PathCreator> track;
    int coinsToGive = 0;
    int commutersToGainCarriage = 6;
    float percentageCompleteForOneLastChance = 0;
    std::vector<Ref<SceneObject>> allLevels;
    int levelIndex = 0;
    int currentLevel = 0;
    int collectedPassengerCount = 1;
    int addBoggieIndex = 1;
    std::vector<Ref<Animation>> ticketAnimations;

    void Awake() override;
    void Start() override;

    void loadLevelNormally(int level_Index);
    void LoadLevel();
    void LoadPlayer();
    void SetPath() override;
    void StartGame();
    void MakeTrainTicketSmall();
    float GetLevelCompletionStatus() const;
    void GameOver() override;
    Sequence GameOverAnimOverTime();
    Sequence ShowGameOverUI();
    Sequence FallBoggieOverTime();
    void gameOverAdFinished();
    void FBLogLevelFailedEvent();
    void PassengerCollected(bool isCoin) override;
    void CheckAndPlayNearMiss() override;
    std::string GetCityName(int lvl) const;
    void SetCoinsToGive(int value);

    // The template a stored level plays: levels past the last template wrap round, and a level
    // below 1 (a damaged store) plays the first.
    static int TemplateNumberFor(int level);
    static int CityIndexFor(int level);

private:
    void ShowReviveOffer();
    void ShowGameOverScreen();
    void SendLevelFailedProgression() const;
    SceneObject* LocomotiveObject() const;
};

}  // namespace rv
