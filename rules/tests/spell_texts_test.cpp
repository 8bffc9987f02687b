/*
 * Pins the exact wording and markup of the texts about spells and effects, and where the storage
 * and the colours behind them come from. The formatting methods belong to the storage object and
 * read its format fields at each call, while Instance and the colour functions are static and look
 * their asset up themselves. A missing storage or colour asset ends in a warning and a fallback,
 * so several tests compare the log as well as the text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "duel/game_resources.h"
#include "engine/testing/fixture.h"
#include "localization/localization_settings.h"
#include "persistence/document/save_file.h"
#include "rules/spells/spell_localized_text_storage.h"
#include "rules/spells/spell_text_format.h"
#include "rules/tests/english_game_resources.h"
#include "ui/displayers/color_palette_color.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A game in English, and a scene with game resources that link their own text storage.
class SpellTextsTest : public engine::testing::EngineTest {
 protected:
  // The storage is created by its member initialiser before this body runs, so the resources can
  // already link it.
  SpellTextsTest() { SetUpEnglishGameResources(world(), storage); }
  // The spell text format asset with both colours.
  void MakeColors() {
    // The static colour functions load the asset from this path, so it is enough to place it here
    // without handing it to anyone.
    auto* format = world().resources().CreateAt<SpellTextFormat>(SpellTextFormat::kResourcesPath, "spell_text_format");
    format->positiveColor = world().resources().Create<ColorPaletteColor>("good");
    // The channels run from 0 to 1 and are written as two hex digits each with alpha last, so this
    // green becomes 00FF00FF.
    format->positiveColor->color = engine::Color(0, 1, 0, 1);
    format->negativeColor = world().resources().Create<ColorPaletteColor>("bad");
    format->negativeColor->color = engine::Color(1, 0, 0, 1);
  }

  SpellLocalizedTextStorage* storage = world().resources().Create<SpellLocalizedTextStorage>("spell_texts");
};

TEST_F(SpellTextsTest, APowerChangeLineShowsTheSumWithTheResultBoldOutsideOneToNine) {
  struct Case {
    int before, change, after;
    std::string line;
  };
  // A change above zero is written with a plus, zero or less with a minus and its magnitude. The
  // result is bold below 1 or above 9, so 1 and 9 are plain while 0 and 10 are bold. It is printed
  // as passed, not computed. The magnitude of INT_MIN, 2147483648, does not fit an int, so it
  // needs a wider type.
  for (const Case& c :
       {Case{6, -1, 5, "X: 法术能量 6 - 1 = 5"}, Case{9, 2, 11, "X: 法术能量 9 + 2 = <b>11</b>"},
        Case{4, 0, 4, "X: 法术能量 4 - 0 = 4"}, Case{1, -1, 0, "X: 法术能量 1 - 1 = <b>0</b>"},
        Case{8, 2, 10, "X: 法术能量 8 + 2 = <b>10</b>"}, Case{2, -1, 1, "X: 法术能量 2 - 1 = 1"},
        Case{7, 2, 9, "X: 法术能量 7 + 2 = 9"}, Case{0, INT_MIN, 0, "X: 法术能量 0 - 2147483648 = <b>0</b>"}})
    EXPECT_EQ(storage->FormatTextEffectPowerChange("X", c.before, c.change, c.after), c.line) << c.line;
}

TEST_F(SpellTextsTest, AttributeAndPrefixLinesFollowTheStoragesFormats) {
  EXPECT_EQ(storage->FormatTextDamageApplied(12), "伤害值 12");
  EXPECT_EQ(storage->FormatTextHpRestored(3), "恢复生命值 3");
  EXPECT_EQ(storage->FormatTextPowerMaxWithDamage("火势失控造成伤害。", 7), "火势失控造成伤害。 (伤害值 7)");
  EXPECT_EQ(storage->FormatTextPowerMaxWithHpRestored("结下生命之果, 恢复生命。", 4),
            "结下生命之果, 恢复生命。 (恢复生命值 4)");
  EXPECT_EQ(storage->FormatTextBuffsCannotCoexist("木破土", "藤", "土甲"),
            "木破土: 消耗“藤”以降低“土甲”的法术能量，二者无法共存。");
  // Changed formats count from the next call. In the attribute format {0} is the name and {1} the
  // value. The power change keeps its own layout and takes just the new prefix, so no equals sign
  // of this format shows up in it.
  storage->attributeValueTextFormat = "{0}={1}";
  storage->spellNameLinePrefixTextFormat = LocalizedText("[{0}] ");
  EXPECT_EQ(storage->FormatTextDamageApplied(12), "伤害值=12");
  EXPECT_EQ(storage->FormatTextEffectPowerChange("X", 3, 1, 4), "[X] 法术能量 3 + 1 = 4");
  EXPECT_THAT(logs().entries(), IsEmpty());
}

// What an effect did, as the journal and the previews tell it: the creature's effect is the
// subject, and the rules' message says what it did.
TEST_F(SpellTextsTest, AnEffectsWorkIsASentenceAboutTheCreaturesEffect) {
  struct Case {
    std::string message;
    std::string sentence;
  };
  // The subject is built first and passed in whole; the bare effect name goes along separately so
  // that a message starting with it can be recognised.
  const std::string thorns = storage->FormatTextCreatureEffect("电脑", "荆棘");
  EXPECT_EQ(thorns, "电脑的荆棘");
  // An empty message means the effect simply worked. Known wordings are rebuilt around their
  // number, so a damage reduction of 3 becomes a phrase with 3 in it. When no number follows, as
  // with x, or the effect's name merely begins another word, the message is put after a colon
  // unchanged.
  for (const Case& c : {
           Case{"", "电脑的荆棘生效"},
           Case{"格挡", "电脑的荆棘格挡了攻击"},
           Case{"破防", "攻击击破了电脑的荆棘"},
           Case{"吸水生长", "电脑的荆棘吸水生长"},
           Case{"物极必反", "电脑的荆棘物极必反"},
           Case{"减免伤害值 3", "电脑的荆棘减免3点伤害"},
           Case{"行动点数 + 1", "电脑的荆棘：行动点+1"},
           Case{"行动点数 - 2", "电脑的荆棘：行动点-2"},
           // The thorn's own slowing names it first, and the thaw is told in fixed words.
           Case{"荆棘 回合-1", "电脑的荆棘：行动点-1"},
           Case{"Unfreeze", "电脑的荆棘解冻"},
           // Other words follow the subject as they are.
           Case{"减免伤害值 x", "电脑的荆棘：减免伤害值 x"},
           Case{"荆棘丛生", "电脑的荆棘：荆棘丛生"},
       })
    EXPECT_EQ(storage->FormatTextEffectWorked(thorns, "荆棘", c.message), c.sentence) << c.message;
  EXPECT_EQ(storage->FormatTextCreatureTakeDamage("玩家", 12), "玩家受到12点伤害");
  EXPECT_EQ(storage->FormatTextCreatureRestoreHp("玩家", 3), "玩家恢复3点生命");
}

TEST_F(SpellTextsTest, TheSceneStorageIsUsedAndWithoutItADefaultOneIsMadeOnce) {
  EXPECT_EQ(SpellLocalizedTextStorage::Instance(), storage);
  EXPECT_THAT(logs().entries(), IsEmpty());

  // The resources object stays and just its link is cleared, so the lookup finds the object but no
  // storage in it.
  world().FindObjectOfType<GameResources>()->spellLocalizedTextStorage = nullptr;
  SpellLocalizedTextStorage* made = SpellLocalizedTextStorage::Instance();
  EXPECT_EQ(SpellLocalizedTextStorage::Instance(), made);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, storage);
  // The default texts, whatever the language.
  EXPECT_EQ(made->powerMax.ToString(), "物极必反");
  EXPECT_EQ(made->FormatTextEffectPowerChange("X", 6, -1, 5), "X: 法术能量 6 - 1 = 5");
  // The first lookup warns and then creates the default storage, the second warns again but reuses
  // it. The formatting call above adds nothing, since it works on the object it is called on.
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("Faild to get instance from GameResources! autoCreatedInstance will be used.",
                          "autoCreatedInstance is created.",
                          "Faild to get instance from GameResources! autoCreatedInstance will be used."));
}

TEST_F(SpellTextsTest, WithoutGameResourcesTheDefaultStorageIsUsed) {
  // The object has to be gone at once, because the lookup follows without a frame in between.
  engine::DestroyImmediate(world().FindObjectOfType<GameResources>()->gameObject());
  EXPECT_NE(SpellLocalizedTextStorage::Instance(), storage);
  // Just this one warning is required, so the test holds whether or not a default storage still
  // has to be created.
  EXPECT_TRUE(logs().Has(engine::LogType::Warning,
                         "Faild to get instance from GameResources! autoCreatedInstance will be used."));
}

TEST_F(SpellTextsTest, TheFinalDamageIsColouredByWhetherItBeatsTheSpellsOwn) {
  MakeColors();
  // The first number is the final damage, the second the spell's own. 20 against 15 is positive,
  // 10 against 15 negative, and equal values get no colour tag at all.
  EXPECT_EQ(storage->FormatTextAttackSpellFinalDamage(20, 15), "<color=#00FF00FF>最终伤害值 20</color>");
  EXPECT_EQ(storage->FormatTextAttackSpellFinalDamage(10, 15), "<color=#FF0000FF>最终伤害值 10</color>");
  EXPECT_EQ(storage->FormatTextAttackSpellFinalDamage(15, 15), "最终伤害值 15");
  EXPECT_EQ(SpellTextFormat::PositiveOrNegative(false, "x"), "<color=#FF0000FF>x</color>");
  EXPECT_THAT(logs().entries(), IsEmpty());
}

TEST_F(SpellTextsTest, WithoutColoursTextsStayPlain) {
  EXPECT_EQ(SpellTextFormat::Positive("x"), "x");
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("Failed to load SpellTextFormat in Resources path: spell_text_format"));
  // Now the asset is found but its colours are not set, which must leave the text plain too.
  world().resources().CreateAt<SpellTextFormat>(SpellTextFormat::kResourcesPath, "spell_text_format");
  EXPECT_EQ(SpellTextFormat::Negative("x"), "x");
  EXPECT_EQ(storage->FormatTextAttackSpellFinalDamage(20, 15), "最终伤害值 20");
}

}  // namespace
}  // namespace wx
