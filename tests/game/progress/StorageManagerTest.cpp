/*
 * Checks that the storage manager is a thin typed layer over the preferences store: which key and
 * type each property uses, what it reads when the key is missing, and how sums are kept within
 * int. Two tables pair every key with its getter and setter, and the tests loop over them,
 * comparing what the manager says with what the store holds. Score, coins and levels have rules
 * beyond plain reading and writing and get tests of their own.
 */
#include <climits>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/progress/StorageManager.h"

namespace rv {
namespace {

class StorageManagerTest : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in declaration order, and store refers
    // to preferences that belong to this runtime. Each test gets a new fixture, and so a new
    // runtime.
    Runtime rt;
    StorageManager* storage = SceneObject::Create("Storage")->AddComponent<StorageManager>();
    Preferences& store = rt.Prefs();
};

// Each property as a getter and setter pair over the same store key.
struct IntProperty {
    const char* key;
    std::function<int(StorageManager&)> get;
    std::function<void(StorageManager&, int)> set;
    int freshValue;
};

// The same name serves as getter without an argument and as setter with one, hence the lambdas.
// The last column is the value read while the key is missing: 1 for sound, level and vibration, 0
// for the rest.
const IntProperty kIntProperties[] = {
    {"SOUNDSTATUS", [](auto& s) { return s.sound(); }, [](auto& s, int v) { s.sound(v); }, 1},
    {"SCORE", [](auto& s) { return s.score(); }, [](auto& s, int v) { s.score(v); }, 0},
    {"BESTSCORE", [](auto& s) { return s.bestscore(); }, [](auto& s, int v) { s.bestscore(v); }, 0},
    {"LEVEL_V2", [](auto& s) { return s.level(); }, [](auto& s, int v) { s.level(v); }, 1},
    {"KW_VIBRATION", [](auto& s) { return s.vibration(); }, [](auto& s, int v) { s.vibration(v); }, 1},
    {"COINS_V2", [](auto& s) { return s.coins(); }, [](auto& s, int v) { s.coins(v); }, 0},
    {"KW_RATINGTHRESHOLD", [](auto& s) { return s.ratingReviewThreshold(); },
     [](auto& s, int v) { s.ratingReviewThreshold(v); }, 0},
};

struct StringProperty {
    const char* key;
    std::function<std::string(StorageManager&)> get;
    std::function<void(StorageManager&, const std::string&)> set;
};

const StringProperty kStringProperties[] = {
    {"KW_BOUGHTSHOPITEMSLIST_V2", [](auto& s) { return s.boughtItemsList(); },
     [](auto& s, const std::string& v) { s.boughtItemsList(v); }},
    {"KW_SELECTEDITEM_V2", [](auto& s) { return s.selectedItem(); },
     [](auto& s, const std::string& v) { s.selectedItem(v); }},
};

TEST_F(StorageManagerTest, FreshInstallReadsDefaultsWithoutWritingAnyKey) {
    for (const IntProperty& p : kIntProperties) {
        EXPECT_EQ(p.get(*storage), p.freshValue) << p.key;
        // Checked after the read, because a getter that stored its default would create the key.
        EXPECT_FALSE(store.HasKey(p.key)) << p.key;
    }
    for (const StringProperty& p : kStringProperties) {
        EXPECT_EQ(p.get(*storage), "trainItem1") << p.key;
        EXPECT_FALSE(store.HasKey(p.key)) << p.key;
    }
}

TEST_F(StorageManagerTest, EachPropertyWritesItsOwnKeyWithItsType) {
    for (const IntProperty& p : kIntProperties) {
        // No default equals 4242, so reading it back proves that the write arrived.
        p.set(*storage, 4242);
        EXPECT_EQ(store.GetInt(p.key, -1), 4242) << p.key;
        // Reading the key as the other type must give the fallback, which shows that the value was
        // stored as an int and not as text.
        EXPECT_EQ(store.GetString(p.key, "not a string"), "not a string") << p.key;
        EXPECT_EQ(p.get(*storage), 4242) << p.key;
    }
    for (const StringProperty& p : kStringProperties) {
        p.set(*storage, "trainItem1,trainItem3");
        EXPECT_EQ(store.GetString(p.key), "trainItem1,trainItem3") << p.key;
        EXPECT_EQ(store.GetInt(p.key, -1), -1) << p.key;
        EXPECT_EQ(p.get(*storage), "trainItem1,trainItem3") << p.key;
    }
}

TEST_F(StorageManagerTest, ReadsWhatAnotherWriterPutInTheStore) {
    // The manager already exists here, so values copied at its creation would miss these writes.
    store.SetInt("SOUNDSTATUS", 2);
    store.SetString("KW_SELECTEDITEM_V2", "trainItem4");
    EXPECT_EQ(storage->sound(), 2);
    EXPECT_EQ(storage->selectedItem(), "trainItem4");
}

TEST_F(StorageManagerTest, ScoreRaisesTheBestOnlyWhenBeaten) {
    storage->score(5);
    // 3 is below the best of 5, so it replaces the score and leaves the best alone; the 7 below
    // raises both.
    storage->score(3);
    EXPECT_EQ(store.GetInt("BESTSCORE"), 5);
    EXPECT_EQ(store.GetInt("SCORE"), 3);
    storage->score(7);
    EXPECT_EQ(store.GetInt("BESTSCORE"), 7);
}

struct SaturationCase {
    const char* name;
    int stored;
    int added;
    int expected;
};

// Every case runs through both tests below, so coins and levels have to follow the same clamping
// rule.
class StorageSaturationTest : public StorageManagerTest, public ::testing::WithParamInterface<SaturationCase> {};

TEST_P(StorageSaturationTest, CoinsStayInsideTheIntRange) {
    store.SetInt("COINS_V2", GetParam().stored);
    storage->AddCoins(GetParam().added);
    EXPECT_EQ(storage->coins(), GetParam().expected);
}

TEST_P(StorageSaturationTest, LevelsStayInsideTheIntRange) {
    store.SetInt("LEVEL_V2", GetParam().stored);
    storage->AddLevels(GetParam().added);
    EXPECT_EQ(storage->level(), GetParam().expected);
}

// A sum outside the int range stops at the nearer end: INT_MAX - 50 plus 300 would pass the top by
// 250 and gives INT_MAX, while INT_MIN + 10 minus 300 would fall 290 below the bottom and gives
// INT_MIN. Signed overflow is undefined in C++, so the sum must not simply wrap. The case names
// become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StorageSaturationTest,
                         ::testing::Values(SaturationCase{"Ordinary", 120, 75, 195},
                                           SaturationCase{"Spending", 500, -300, 200},
                                           SaturationCase{"OneStepAtTheTop", INT_MAX, 1, INT_MAX},
                                           SaturationCase{"RewardPastTheTop", INT_MAX - 50, 300, INT_MAX},
                                           SaturationCase{"ExactlyToTheTop", INT_MAX - 75, 75, INT_MAX},
                                           SaturationCase{"BelowTheBottom", INT_MIN + 10, -300, INT_MIN}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorageManagerTest, TheLastCreatedInstanceServes) {
    EXPECT_EQ(StorageManager::Instance.Get(), storage);
    auto* later = SceneObject::Create("Storage2")->AddComponent<StorageManager>();
    EXPECT_EQ(StorageManager::Instance.Get(), later);
}

}  // namespace
}  // namespace rv
