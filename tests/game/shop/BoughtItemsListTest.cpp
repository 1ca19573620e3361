/*
 * Checks the comma-separated list of bought trains, first as plain string functions on literals,
 * then through the stored preference. The string tests need no Runtime; the last one creates a
 * Runtime and a StorageManager before it touches the stored list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/progress/StorageManager.h"
#include "game/shop/BoughtItemsList.h"

namespace rv {
namespace {

using Names = std::vector<std::string>;

TEST(BoughtItemsList, ReadsEveryPieceBetweenCommasEmptyOnesIncluded) {
    EXPECT_EQ(BoughtItemsList::Names("trainItem1"), Names{"trainItem1"});
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(BoughtItemsList::Names("trainItem1,trainItem4"), (Names{"trainItem1", "trainItem4"}));
    EXPECT_EQ(BoughtItemsList::Names("trainItem1,,trainItem3"), (Names{"trainItem1", "", "trainItem3"}));
    // Splitting gives one piece more than there are commas, so an empty string yields one empty
    // name, not an empty vector.
    EXPECT_EQ(BoughtItemsList::Names(""), Names{""});
}

TEST(BoughtItemsList, MembershipIsOneWholePieceCaseByCase) {
    const std::string list = "trainItem1,,trainItem3";
    EXPECT_TRUE(BoughtItemsList::Contains(list, "trainItem1"));
    EXPECT_TRUE(BoughtItemsList::Contains(list, "trainItem3"));
    EXPECT_FALSE(BoughtItemsList::Contains(list, "trainItem2"));
    // A plain substring search would find trainItem2 inside trainItem20.
    EXPECT_FALSE(BoughtItemsList::Contains("trainItem1,trainItem20", "trainItem2")) << "not a prefix";
    EXPECT_FALSE(BoughtItemsList::Contains("trainItem1,trainItem20", "trainItem"));
    EXPECT_FALSE(BoughtItemsList::Contains("trainItem1", "trainitem1"));
}

TEST(BoughtItemsList, AppendingAddsANewNameAtTheEndAndLeavesAKnownOneAlone) {
    // trainItem2 counts as new although trainItem20 begins with the same letters.
    EXPECT_EQ(BoughtItemsList::WithAppended("trainItem1,trainItem20", "trainItem2"),
              "trainItem1,trainItem20,trainItem2");
    EXPECT_EQ(BoughtItemsList::WithAppended("trainItem1,trainItem20", "trainItem20"), "trainItem1,trainItem20");
    // The empty piece survives: a known name returns the list unchanged, not tidied.
    EXPECT_EQ(BoughtItemsList::WithAppended("trainItem1,,trainItem3", "trainItem3"), "trainItem1,,trainItem3");
}

TEST(BoughtItemsList, TheStoredListIsReadAsTheDefaultTrainAndWrittenOnlyWhenItChanges) {
    Runtime rt;
    SceneObject::Create("StorageManager")->AddComponent<StorageManager>();
    EXPECT_EQ(BoughtItemsList::StoredNames(), Names{"trainItem1"}) << "a fresh install owns the first train";
    BoughtItemsList::Append("trainItem1");
    EXPECT_FALSE(rt.Prefs().HasKey(StorageManager::kBoughtItemsListKey)) << "nothing new, nothing written";
    // The key is still absent here, so the default train must be written along with the new one,
    // or owning it would be lost.
    BoughtItemsList::Append("trainItem5");
    EXPECT_EQ(rt.Prefs().GetString(StorageManager::kBoughtItemsListKey), "trainItem1,trainItem5");
    EXPECT_TRUE(BoughtItemsList::IsBought("trainItem5"));
}

}  // namespace
}  // namespace rv
