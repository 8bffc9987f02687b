/*
 * Builds savable children from a root, which joins its own key, a type mark and the child's name
 * into the child's save key. The root remembers its children, so asking again returns the same
 * object, and they store their values wherever the root does: the current save data, a given
 * document or the preferences. Moving the root to another document, or asking for a record child
 * as another type, makes it create new children.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/json.h"
#include "persistence/tests/values_test_support.h"
#include "persistence/values/savables_root.h"

namespace wx::values_root_test {

// Stats and Badge are two unrelated record types, so the last test can ask for one child name as
// both.
struct Stats {
  int wins = 0;
};
ENGINE_JSON_FIELDS(Stats, wins);

struct Badge {
  std::string name;
};
ENGINE_JSON_FIELDS(Badge, name);

}  // namespace wx::values_root_test

namespace wx {
namespace {

using values_root_test::Badge;
using values_root_test::Stats;
using SavablesRootTest = values_test::ValuesTest;

TEST_F(SavablesRootTest, ChildrenAreMadeOnceUnderTheRootsKeyAndATypeMark) {
  SavablesRoot root("fire_ball");
  auto first = root.GetChildInt("player_cast_times", 1);
  // The default of 9 is ignored because the child already exists with 1.
  EXPECT_EQ(root.GetChildInt("player_cast_times", 9), first);
  EXPECT_EQ(first->defaultValue, 1);
  first->SetValue(3);
  root.GetChildFloat("player_cast_times", 0)->SetValue(0.5f);
  root.GetChildBool("seen", false)->SetValue(true);
  root.GetChildString("note", std::nullopt)->SetValue("hot");
  // Changes the live record in place without a SetValue, and the document must still show the 2.
  root.GetChildJsonObject<Stats>("stats")->ValueNotNull()->wins = 2;

  SaveData& data = Current();
  // The marks i, f, b, s and j keep equal names of different types apart, as with the two
  // player_cast_times. A bool is stored as the int 1.
  EXPECT_EQ(data.GetInt("fire_ball_i_player_cast_times"), 3);
  EXPECT_EQ(data.GetFloat("fire_ball_f_player_cast_times"), 0.5f);
  EXPECT_EQ(data.GetInt("fire_ball_b_seen"), 1);
  EXPECT_EQ(data.GetString("fire_ball_s_note"), "hot");
  EXPECT_EQ(data.GetJsonObject<Stats>("fire_ball_j_stats")->wins, 2);
  // A root made without a key uses "root".
  EXPECT_EQ(SavablesRoot().GetChildInt("a", 0)->saveKey, "root_i_a");
}

TEST_F(SavablesRootTest, ARootWithADocumentKeepsItsValuesThere) {
  auto document = SaveData::Empty();
  SavablesRoot root("level_3", document);
  EXPECT_EQ(root.Data(), document);
  root.GetChildInt("wins", 0)->SetValue(2);
  EXPECT_EQ(document->GetInt("level_3_i_wins"), 2);
  EXPECT_FALSE(Current().HasInt("level_3_i_wins"));

  SavablesRoot inPrefs("options", SaveLocation::Preferences);
  // A root on the preferences has no document, so Data is null.
  EXPECT_EQ(inPrefs.Data(), nullptr);
  inPrefs.GetChildString("name", "")->SetValue("Mage");
  EXPECT_EQ(Prefs().GetString("options_s_name"), "Mage");
}

TEST_F(SavablesRootTest, AnotherDocumentForgetsTheChildren) {
  auto first = SaveData::Empty();
  auto second = SaveData::Empty();
  // Stored before the root moves, so a child made afterwards has something to read that differs
  // from the default 0.
  second->SetInt("r_i_a", 8);
  SavablesRoot root("r", first);
  auto child = root.GetChildInt("a", 0);
  // Setting the document the root already has keeps the children.
  root.SetData(first);
  EXPECT_EQ(root.GetChildInt("a", 0), child);
  root.SetData(second);
  auto fresh = root.GetChildInt("a", 0);
  EXPECT_NE(fresh, child);
  EXPECT_EQ(fresh->Value(), 8);
  EXPECT_EQ(child->Value(), 0);  // a holder's old child still works, in the old document
}

TEST_F(SavablesRootTest, ARecordChildOfAnotherTypeReplacesTheFirst) {
  SavablesRoot root("r");
  auto stats = root.GetChildJsonObject<Stats>("c");
  EXPECT_EQ(root.GetChildJsonObject<Stats>("c"), stats);
  auto badge = root.GetChildJsonObject<Badge>("c");
  // The record type is not part of the key: both children point at r_j_c, and the root holds just
  // the one asked for last. Going back to Stats therefore makes a new child.
  EXPECT_EQ(badge->saveKey, stats->saveKey);
  EXPECT_EQ(root.GetChildJsonObject<Badge>("c"), badge);
  EXPECT_NE(root.GetChildJsonObject<Stats>("c"), stats);
}

}  // namespace
}  // namespace wx
