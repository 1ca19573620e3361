#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/SceneInstance.h"

namespace rv {

// The only gateway to the player's progress. Every property reads or writes its key of the
// preference store on each access, so nothing is cached and every write is seen at once.
// A getter returns the key's default when the key is missing and never writes it back.
class StorageManager : public Component, public SceneInstance<StorageManager, InstanceRule::LastWins> {
public:
    static constexpr const char* kSoundKey = "SOUNDSTATUS";
    static constexpr const char* kScoreKey = "SCORE";
    static constexpr const char* kBestScoreKey = "BESTSCORE";
    static constexpr const char* kLevelKey = "LEVEL_V2";
    static constexpr const char* kVibrationKey = "KW_VIBRATION";
    static constexpr const char* kCoinsKey = "COINS_V2";
    static constexpr const char* kBoughtItemsListKey = "KW_BOUGHTSHOPITEMSLIST_V2";
    static constexpr const char* kSelectedItemKey = "KW_SELECTEDITEM_V2";
    static constexpr const char* kRatingReviewThresholdKey = "KW_RATINGTHRESHOLD";
    static constexpr const char* kDefaultTrainItem = "trainItem1";
    // What the level and the coins read before anything is stored.
    static constexpr int kDefaultLevel = 1;
    static constexpr int kDefaultCoins = 0;

    // Every key the game keeps in the store, and whether it holds text or a whole number.
    struct StoredKey {
        const char* name;
        bool isText;
    };
    static constexpr std::array<StoredKey, 9> kStoredKeys = {{{kSoundKey, false},
                                                              {kScoreKey, false},
                                                              {kBestScoreKey, false},
                                                              {kLevelKey, false},
                                                              {kVibrationKey, false},
                                                              {kCoinsKey, false},
                                                              {kBoughtItemsListKey, true},
                                                              {kSelectedItemKey, true},
                                                              {kRatingReviewThresholdKey, false}}};

    // The last one created wins: any instance serves, since all of them talk to the one store.
    void Awake() override;

    int sound() const;
    void sound(int value);
    int score() const;
    // Also raises the best score when the new score beats it.
    void score(int value);
    int bestscore() const;
    void bestscore(int value);
    int level() const;
    void level(int value);
    int vibration() const;
    void vibration(int value);
    int coins() const;
    void coins(int value);
    std::string boughtItemsList() const;
    void boughtItemsList(const std::string& value);
    std::string selectedItem() const;
    void selectedItem(const std::string& value);
    int ratingReviewThreshold() const;
    void ratingReviewThreshold(int value);

    // Progress only grows by whole steps; at the top of the int range it stays there rather than
    // wrapping to a negative level or balance.
    void AddLevels(int count);
    void AddCoins(int amount);
};

}  // namespace rv
