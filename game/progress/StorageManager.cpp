/*
 * Keeps the player's progress by passing each read and write straight to the preference store of
 * the current runtime, so a runtime must be current when an accessor is called. The whole-number
 * accessors share ReadInt and WriteInt, while the two text values call the store directly. Setting
 * the score and adding levels or coins are built on those accessors, each reading a stored value
 * as well as writing one.
 */
#include "game/progress/StorageManager.h"

#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "game/progress/SaturatingAdd.h"

namespace rv {
namespace {

// The store of the running game: any registered instance serves, so none of them keeps state.
Preferences& Store() { return Runtime::Current().Prefs(); }

int ReadInt(const char* key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void WriteInt(const char* key, int value) { Store().SetInt(key, value); }

}  // namespace

void StorageManager::Awake() { RegisterInstance(); }

int StorageManager::sound() const { return ReadInt(kSoundKey, 1); }
void StorageManager::sound(int value) { WriteInt(kSoundKey, value); }

int StorageManager::score() const { return ReadInt(kScoreKey, 0); }
void StorageManager::score(int value) {
    WriteInt(kScoreKey, value);
    // Only a strictly higher score is copied: with a best of 100, a score of 120 stores both
    // values, while 100 or 80 leaves the best alone.
    if (bestscore() < value) bestscore(value);
}

int StorageManager::bestscore() const { return ReadInt(kBestScoreKey, 0); }
void StorageManager::bestscore(int value) { WriteInt(kBestScoreKey, value); }

int StorageManager::level() const { return ReadInt(kLevelKey, kDefaultLevel); }
void StorageManager::level(int value) { WriteInt(kLevelKey, value); }

int StorageManager::vibration() const { return ReadInt(kVibrationKey, 1); }
void StorageManager::vibration(int value) { WriteInt(kVibrationKey, value); }

int StorageManager::coins() const { return ReadInt(kCoinsKey, kDefaultCoins); }
void StorageManager::coins(int value) { WriteInt(kCoinsKey, value); }

// The list and the selection share one default, so a player with nothing stored already owns the
// train that is selected.
std::string StorageManager::boughtItemsList() const {
    return Store().GetString(kBoughtItemsListKey, kDefaultTrainItem);
}
void StorageManager::boughtItemsList(const std::string& value) { Store().SetString(kBoughtItemsListKey, value); }

std::string StorageManager::selectedItem() const { return Store().GetString(kSelectedItemKey, kDefaultTrainItem); }
void StorageManager::selectedItem(const std::string& value) { Store().SetString(kSelectedItemKey, value); }

int StorageManager::ratingReviewThreshold() const { return ReadInt(kRatingReviewThresholdKey, 0); }
void StorageManager::ratingReviewThreshold(int value) { WriteInt(kRatingReviewThresholdKey, value); }

void StorageManager::AddLevels(int count) { level(SaturatingAdd(level(), count)); }
// The sum is clamped before it is stored: 2,147,483,600 coins plus 100 become 2,147,483,647. A
// negative amount subtracts, and zero is no floor here.
void StorageManager::AddCoins(int amount) { coins(SaturatingAdd(coins(), amount)); }

}  // namespace rv
