/*
 * Checks how a text is chosen and prepared for a language, from the stored record up to the
 * finished string. An asset picks a record, with fallbacks, and Arabic is shaped as it is read; a
 * localized text then adds a default text and fills placeholders from parameter assets in the same
 * language. The last tests cover lookup by asset name and an overrider that replaces an asset's
 * texts while it is enabled. Results are compared as strings and, where a failure should be
 * reported, against the exact warnings logged.
 */
#include "localization/localized_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/text/right_to_left.h"
#include "localization/arabic_text_fixer.h"
#include "localization/global_localized_text.h"
#include "localization/localization_text.h"
#include "localization/localization_text_asset.h"
#include "localization/localization_text_asset_runtime_overrider.h"
#include "localization/tests/localization_test_support.h"

namespace wx {
namespace {

using engine::LogType;
using Language = LocalizationLanguageTypes;
using Record = LocalizationText::TextByLanguage;

class LocalizedTextTest : public testing::LocalizationTest {
 protected:
  // Records keep the order given, which matters because the first one is the last fallback.
  LocalizationTextAsset* Asset(std::string name, std::vector<Record> records) {
    auto* asset = world().resources().Create<LocalizationTextAsset>(std::move(name));
    asset->textByLanguages = std::move(records);
    return asset;
  }
  // The text is also the asset's name. The format error test depends on this, as it expects the
  // pattern in the warning's context.
  LocalizationTextAsset* Asset(std::string text) { return Asset(text, {{Language::English, text}}); }
  // A template in English with parameter assets.
  LocalizedText Template(std::string text, std::vector<engine::Ref<LocalizationTextAsset>> params) {
    LocalizedText localized(Asset(std::move(text)));
    localized.formatParamTextAssets = std::move(params);
    return localized;
  }
};

// An Arabic word (beh alef beh) as stored and as shown.
const std::string kArabic = "\u0628\u0627\u0628";
// The shown form is in reverse order with joined letter shapes: the last beh stands alone because
// alef does not connect to the letter after it, then come the final alef and the initial beh.
const std::string kArabicShown = "\uFE8F\uFE8E\uFE91";

// ---- text assets ----------------------------------------------------------------------------

TEST_F(LocalizedTextTest, AnAssetFallsBackToEnglishThenToItsFirstRecord) {
  // English is second on purpose of the check: French must yield "B", which tells the English
  // fallback apart from the first-record one.
  auto* twoRecords = Asset("two", {{Language::Chinese, "A"}, {Language::English, "B"}});
  auto* japanese = Asset("japanese", {{Language::Japanese, "C"}});
  auto* empty = Asset("empty", {});
  struct Case {
    const LocalizationTextAsset* asset;
    Language language;
    std::string expected;
  };
  const Case cases[] = {
      {twoRecords, Language::French, "B"}, {twoRecords, Language::Chinese, "A"}, {japanese, Language::English, "C"},
      {japanese, Language::Arabic, "C"},   {empty, Language::English, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.asset->GetLocalizedTextByLanguage(c.language), c.expected)
        << c.asset->name() << " " << engine::EnumName(c.language);
  // Reading gives an empty string both for a missing and for an empty text; the find method tells
  // them apart by returning null.
  EXPECT_EQ(empty->FindTextByLanguage(Language::English), nullptr);

  // A record of the language that is empty is that language's text: no fallback.
  auto* blank = Asset("blank", {{Language::English, "E"}, {Language::German, ""}});
  EXPECT_EQ(blank->GetLocalizedTextByLanguage(Language::German), "");
}

TEST_F(LocalizedTextTest, SettingATextChangesTheExactRecordOrAddsOneLast) {
  auto* asset = Asset("greeting", {{Language::English, "E"}});
  // Turkish already reads as "E" through the fallback. Setting it must add a record of its own
  // rather than write to the English one it was borrowing.
  asset->SetLocalizedTextByLanguage(Language::Turkish, "T");
  ASSERT_EQ(asset->textByLanguages.size(), 2u);
  EXPECT_EQ(asset->textByLanguages[1].language, Language::Turkish);
  EXPECT_EQ(asset->GetLocalizedTextByLanguage(Language::English), "E");
  EXPECT_EQ(asset->GetLocalizedTextByLanguage(Language::Turkish), "T");
  asset->SetLocalizedTextByLanguage(Language::English, "E2");
  // The texts are joined in record order, so "E2T" shows that English was replaced in place and
  // not moved to the end.
  EXPECT_EQ(asset->GetAllTexts(), "E2T");
  EXPECT_EQ(asset->textByLanguages.size(), 2u);
}

TEST_F(LocalizedTextTest, AnAssetReadsAsItsTextInTheCurrentLanguage) {
  // German has to be offered before it can be made current.
  Offer({Language::English, Language::German});
  auto* asset = Asset("yes", {{Language::English, "Yes"}, {Language::German, "Ja"}});
  EXPECT_EQ(asset->ToString(), "Yes");
  Localization::SetCurrentLanguage(Language::German);
  EXPECT_EQ(ToString(asset), "Ja");
  // The cast selects an overload, since ToString takes pointers to several types and a bare
  // nullptr would not say which.
  EXPECT_EQ(ToString(static_cast<const LocalizationTextAsset*>(nullptr)), "");
}

// ---- the keyed record -------------------------------------------------------------------------

TEST_F(LocalizedTextTest, TheKeyedRecordFindsOnlyTheExactLanguage) {
  LocalizationText text;
  text.key = "title";
  text.textsByLanguages = {{Language::Chinese, "A"}, {Language::English, "B"}};
  EXPECT_EQ(text.GetLocalizedTextByLanguage(Language::Chinese), "A");
  // Unlike an asset, the keyed record has no fallback: French is empty although an English text
  // exists.
  EXPECT_EQ(text.GetLocalizedTextByLanguage(Language::French), "");
  EXPECT_EQ(text.FindTextByLanguage(Language::French), nullptr);
  // No language has been set, so the text in the initial English is returned.
  EXPECT_EQ(text.ToString(), "B");
  EXPECT_EQ(ToString(static_cast<const LocalizationText*>(nullptr)), "");

  text.SetLocalizedTextByLanguage(Language::French, "C");
  EXPECT_EQ(text.GetAllTexts(), "ABC");
  // Languages are written as their numeric values, English as -1, so renumbering the enum would
  // change the meaning of stored data.
  EXPECT_EQ(engine::ToJson(text),
            R"({"key":"title","textsByLanguages":[{"language":0,"text":"A"},{"language":-1,"text":"B"},)"
            R"({"language":1,"text":"C"}]})");
}

// ---- Arabic -----------------------------------------------------------------------------------

TEST_F(LocalizedTextTest, ArabicRecordsAreShapedWhenReadAndStoredAsGiven) {
  Record arabic(Language::Arabic, kArabic);
  // Shaping happens on each read and never touches the stored text, so RawText still returns what
  // was given.
  EXPECT_EQ(arabic.Text(), kArabicShown);
  EXPECT_EQ(arabic.RawText(), kArabic);
  // The order is reversed for display, but the digits of a number keep theirs: 12 moves to the
  // front and does not become 21.
  Record withNumber(Language::Arabic, "\u0628 12");
  EXPECT_EQ(withNumber.Text(), "12 \uFE8F");  // numbers are preserved
  // The record's language decides, not its characters: Arabic letters in an English record pass
  // through unshaped.
  Record english(Language::English, kArabic);
  EXPECT_EQ(english.Text(), kArabic);

  auto* asset = Asset("word", {{Language::English, "door"}, {Language::Arabic, kArabic}});
  EXPECT_EQ(asset->GetLocalizedTextByLanguage(Language::Arabic), kArabicShown);
  EXPECT_EQ(asset->GetAllTexts(), "door" + kArabicShown);
}

TEST_F(LocalizedTextTest, TheFixerSwapsAQuotationMarkThatLandsSecond) {
  struct Case {
    const char* what;
    std::string text;
    std::string expected;
  };
  // In the third case, reversing alone leaves the mark in second place, so the first two
  // characters are swapped to give mark, full stop, beh. In the fourth the mark already lands
  // first and nothing moves.
  const Case cases[] = {
      {"empty", "", ""},
      {"one character is shaped, not swapped", "\u0628", "\uFE8F"},
      // reading order: beh, quotation mark, full stop; shown: full stop, mark, beh
      {"a character after a closing quote", "\u0628\".", "\".\uFE8F"},
      {"a quote that is first stays first", "\u0628\"", "\"\uFE8F"},
  };
  for (const Case& c : cases) EXPECT_EQ(ArabicTextFixer::Fix(c.text, true), c.expected) << c.what;
  // With false as the second argument, digits turn into Arabic-Indic ones, so 7 becomes U+0667;
  // true keeps them as written.
  EXPECT_EQ(ArabicTextFixer::Fix("\u0628 7", false), "\u0667 \uFE8F");
}

// ---- localized texts ----------------------------------------------------------------------------

TEST_F(LocalizedTextTest, TheDefaultTextServesWithoutATranslation) {
  LocalizedText withDefault("D");
  // The asset exists but has no records, so the default text steps in; the next case has neither
  // and gives an empty string.
  withDefault.textAsset = Asset("records", {});
  EXPECT_EQ(withDefault.ToString(Language::English), "D");
  LocalizedText withoutDefault(Asset("none", {}));
  EXPECT_EQ(withoutDefault.ToString(Language::English), "");
  EXPECT_EQ(LocalizedText("plain").ToString(), "plain");
  // Korean is missing, but the asset's own fallback to English counts as a translation, so the
  // default text is not used.
  LocalizedText translated(Asset("door"));
  translated.defaultText = "unused";
  EXPECT_EQ(translated.ToString(Language::Korean), "door");
  EXPECT_EQ(ToString(static_cast<const LocalizedText*>(nullptr)), "");
}

TEST_F(LocalizedTextTest, ValidWithAnAssetOrADefaultText) {
  LocalizedText empty;
  LocalizedText withDefault("D");
  LocalizedText withAsset(Asset("records", {}));
  LocalizedText destroyed(Asset("gone"));
  // The reference remains in the localized text after its asset is destroyed, and must then count
  // as no asset at all.
  engine::DestroyImmediate(destroyed.textAsset.get());
  struct Case {
    const LocalizedText* text;
    bool valid;
  };
  // An asset without any records is still valid: the check asks whether there is a source, not
  // whether it yields text.
  const Case cases[] = {
      {nullptr, false}, {&empty, false}, {&withDefault, true}, {&withAsset, true}, {&destroyed, false}};
  for (const Case& c : cases) EXPECT_EQ(LocalizedText::IsNotNullAndValid(c.text), c.valid);
}

TEST_F(LocalizedTextTest, ParametersFillThePlaceholdersInTwoPassesAtMost) {
  struct Case {
    const char* what;
    std::string pattern;
    std::vector<std::string> params;  // "-" stands for a missing entry
    std::string expected;
  };
  // For the second case, the first pass turns "{{0}}" into "{0}" and the second fills in "P". For
  // the third, "{0}" becomes "a{0}" and then "aa{0}", where filling stops; without the limit a
  // parameter containing its own placeholder would grow forever. The last case pads "Fire" on the
  // left to six characters.
  const Case cases[] = {
      {"a missing entry fills as empty", "{0} x{1}", {"Fire", "-"}, "Fire x"},
      {"doubled braces make a placeholder for the second pass", "{{0}}", {"P"}, "P"},
      {"a parameter's own placeholder", "{0}", {"a{0}"}, "aa{0}"},
      {"a placeholder beyond the parameters needs no pass", "{0}!", {"Wood"}, "Wood!"},
      {"formats apply", "{0,6}|", {"Fire"}, "  Fire|"},
  };
  for (const Case& c : cases) {
    std::vector<engine::Ref<LocalizationTextAsset>> params;
    // The "-" entries become null references, which keep their position so that later parameters
    // are not renumbered.
    for (const std::string& p : c.params) params.push_back(p == "-" ? nullptr : Asset(p));
    EXPECT_EQ(Template(c.pattern, params).ToString(Language::English), c.expected) << c.what;
  }
  EXPECT_EQ(logs().Count(LogType::Warning), 0);

  // Without parameters no formatting takes place, so braces in ordinary texts stay and cause no
  // warning.
  LocalizedText noParams(Asset("{0} stays"));
  EXPECT_EQ(noParams.ToString(Language::English), "{0} stays");
}

TEST_F(LocalizedTextTest, AFormatErrorWarnsAndLeavesTheTemplateAsItIs) {
  struct Case {
    std::string pattern;
    std::string message;
  };
  const Case cases[] = {
      {"{2}", "the placeholder {2} at position 0 has no argument (2 given)"},
      {"{0", "unmatched '{' at position 0"},
      {"x}", "unmatched '}' at position 1 (write \"}}\" for a brace)"},
  };
  for (const Case& c : cases) {
    // Clears the previous case's warning, because the comparison below expects exactly one entry.
    logs().Clear();
    LocalizedText text = Template(c.pattern, {Asset("Fire"), Asset("Wood")});
    EXPECT_EQ(text.ToString(Language::English), c.pattern);
    EXPECT_EQ(logs().Texts(LogType::Warning), std::vector<std::string>{c.message});
    // The context names the template asset, so that a translator's mistake can be traced to its
    // source.
    EXPECT_EQ(logs().entries().back().context, c.pattern + " (LocalizationTextAsset)");
  }
}

// Translators' texts are data: a template whose filling would grow past the formatter's limit
// warns and keeps the text of the pass that could not be made (the template itself, or the first
// pass when the second would grow too long).
TEST_F(LocalizedTextTest, AFillingThatWouldGrowPastTheLimitWarnsAndKeepsItsPattern) {
  // One alignment of 999999 stays under the limit of 1048576 bytes, but 17 of them need nearly 17
  // million. In the other case, 100 placeholders of 3 bytes, each filled with those 300 bytes,
  // make 30000 bytes and 10000 placeholders; a second pass would need 3000000 bytes, so the first
  // pass is kept.
  std::string wide, placeholders, firstPass;
  for (int i = 0; i < 17; ++i) wide += "{0,999999}";
  for (int i = 0; i < 100; ++i) placeholders += "{0}";
  for (int i = 0; i < 100; ++i) firstPass += placeholders;  // the second pass would make 100 times more
  struct Case {
    const char* what;
    std::string pattern;
    std::string param;
    std::string expected;
  };
  const Case cases[] = {
      {"wide alignments", wide, "a", wide},
      {"placeholders filled with placeholders", placeholders, placeholders, firstPass},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logs().Clear();
    EXPECT_EQ(Template(c.pattern, {Asset(c.param)}).ToString(Language::English), c.expected);
    EXPECT_EQ(logs().Texts(LogType::Warning),
              std::vector<std::string>{"the formatted text would be longer than 1048576 bytes"});
  }
}

TEST_F(LocalizedTextTest, ParametersTakeTheLanguageAskedFor) {
  auto* element = Asset("fire", {{Language::English, "Fire"}, {Language::Chinese, "火"}});
  auto* pattern = Asset("cast", {{Language::English, "Cast {0}"}, {Language::Chinese, "施放{0}"}});
  LocalizedText text(pattern);
  // The null second entry is harmless to the filling, since the pattern uses only {0}.
  text.formatParamTextAssets = {element, nullptr};
  EXPECT_EQ(text.ToString(Language::Chinese), "施放火");
  // Pattern and parameter each fall back to English on their own.
  EXPECT_EQ(text.ToString(Language::French), "Cast Fire");
  EXPECT_EQ(text.ToString(), "Cast Fire");
  // The pattern comes first, then the parameters in order, with the null entry kept.
  EXPECT_EQ(text.GetAllTextAssets(), (std::vector<engine::Ref<LocalizationTextAsset>>{pattern, element, nullptr}));
  // This finds the pattern's record itself, with its placeholder unfilled.
  EXPECT_EQ(text.FindTextByLanguage(Language::Chinese)->RawText(), "施放{0}");
  EXPECT_EQ(LocalizedText("x").FindTextByLanguage(Language::Chinese), nullptr);
  EXPECT_EQ(LocalizedText("x").GetAllTextAssets().size(), 0u);
}

// ---- texts by name --------------------------------------------------------------------------------

TEST_F(LocalizedTextTest, GlobalTextsAreFoundByTheirExactAssetName) {
  Offer({Language::English, Language::Chinese});
  auto& resources = world().resources();
  // Lookup goes by the asset's name, not its path, and subfolders count. Two assets here are named
  // "ok", and the first one registered wins.
  resources.Register("Global Localization/menu/ok",
                     Asset("ok", {{Language::English, "OK"}, {Language::Chinese, "好"}}));
  resources.Register("Global Localization/ok_again", Asset("ok", {{Language::English, "second"}}));
  resources.Register("Elsewhere/cancel", Asset("cancel"));
  EXPECT_EQ(GlobalLocalizedText::GetByKey("ok"), "OK");
  EXPECT_EQ(GlobalLocalizedText::GetByKeyInLanguage("ok", Language::Chinese), "好");
  // Names are case sensitive, and an unknown name gives the text "NULL" without a warning.
  // "cancel" is unknown too, because it lies outside the global folder.
  EXPECT_EQ(GlobalLocalizedText::GetByKey("OK"), "NULL");
  EXPECT_EQ(GlobalLocalizedText::GetByKey("cancel"), "NULL");
  EXPECT_EQ(GlobalLocalizedText::GetByKeyInLanguage("cancel", Language::Chinese), "NULL");
  EXPECT_EQ(logs().Count(LogType::Warning), 0);

  // The folder was read at the first lookup.
  resources.Register("Global Localization/late", Asset("late"));
  EXPECT_EQ(GlobalLocalizedText::GetByKey("late"), "NULL");
}

TEST_F(LocalizedTextTest, AnEmptyGlobalFolderWarnsOnceAndGivesNull) {
  EXPECT_EQ(GlobalLocalizedText::GetByKey("ok"), "NULL");
  EXPECT_EQ(GlobalLocalizedText::GetByKeyInLanguage("ok", Language::Chinese), "NULL");
  // Two lookups and one warning: the failed load is not reported again.
  EXPECT_EQ(logs().Texts(LogType::Warning),
            std::vector<std::string>{
                "Cannot load any LocalizationTextAsset from Resource path: Global Localization. Put at least 1 "
                "LocalizationTextsAsset there to enable the GlobalLocalizedText function."});
}

// ---- overriding at run time -------------------------------------------------------------------------

TEST_F(LocalizedTextTest, AnOverriderSwapsTextsWhileEnabledAndRestoresTheFirstOriginals) {
  auto* asset = Asset("title", {{Language::Chinese, "A"}, {Language::English, "E"}});
  auto* holder = Make("holder");
  // Kept inactive until the asset and the overrides are set, since activating it applies them.
  holder->SetActive(false);
  auto* overrider = holder->AddComponent<LocalizationTextAssetRuntimeOverrider>();
  overrider->textAsset = asset;
  overrider->overrideTextByLanguages = {{Language::English, "X"}, {Language::French, "F"}};

  // The second round checks that the originals survive repeated use: English must return to "E"
  // again, not to the "X" of an earlier round.
  for (int round = 0; round < 2; ++round) {
    holder->SetActive(true);
    EXPECT_EQ(asset->GetLocalizedTextByLanguage(Language::English), "X");
    EXPECT_EQ(asset->GetLocalizedTextByLanguage(Language::French), "F");
    holder->SetActive(false);
    EXPECT_EQ(asset->GetLocalizedTextByLanguage(Language::English), "E");
    // French had no record: it gets one with the text it showed before, through the fallback.
    EXPECT_EQ(asset->GetLocalizedTextByLanguage(Language::French), "E");
    EXPECT_EQ(asset->GetLocalizedTextByLanguage(Language::Chinese), "A");
  }
  // Chinese, English and the French record added by the override; the second round reuses that
  // record instead of adding another.
  EXPECT_EQ(asset->textByLanguages.size(), 3u);
}

TEST_F(LocalizedTextTest, AnOverriderKeepsArabicOriginalsUnshapedAndIsCalledByName) {
  auto* asset = Asset("word", {{Language::Arabic, kArabic}});
  auto* holder = Make("holder");
  holder->SetActive(false);
  auto* overrider = holder->AddComponent<LocalizationTextAssetRuntimeOverrider>();
  overrider->textAsset = asset;
  overrider->overrideTextByLanguages = {{Language::Arabic, "\u0628"}};
  // The methods are called through their names, so renaming them breaks such callers. They work
  // here while the holder is inactive.
  EXPECT_TRUE(overrider->ReceiveMessage("OverrideTextAsset"));
  EXPECT_EQ(asset->GetLocalizedTextByLanguage(Language::Arabic), "\uFE8F");
  EXPECT_TRUE(overrider->ReceiveMessage("RevertTextAsset"));
  // The raw text has to be what was saved. Had the shaped text been stored as the original, the
  // next read would shape it a second time.
  EXPECT_EQ(asset->textByLanguages[0].RawText(), kArabic);
}

TEST_F(LocalizedTextTest, AnOverriderRecordsTheOriginalsOfEachAssetItIsGiven) {
  auto* first = Asset("first", {{Language::English, "one"}});
  auto* second = Asset("second", {{Language::English, "two"}});
  // Enabled at once, before it has an asset: nothing to record yet.
  auto* overrider = Make("early")->AddComponent<LocalizationTextAssetRuntimeOverrider>();
  // Disabled while the asset and overrides are filled in, so that enabling it applies both
  // together.
  overrider->SetEnabled(false);
  overrider->overrideTextByLanguages = {{Language::English, "X"}};
  overrider->textAsset = first;
  overrider->SetEnabled(true);
  EXPECT_EQ(first->GetLocalizedTextByLanguage(Language::English), "X");
  overrider->SetEnabled(false);
  EXPECT_EQ(first->GetLocalizedTextByLanguage(Language::English), "one");

  overrider->SetEnabled(true);
  overrider->textAsset = second;  // while the first is overridden
  // Disabling must revert the asset that was overridden, not the one the field now points to:
  // first gets "one" back and second is not touched.
  overrider->SetEnabled(false);
  EXPECT_EQ(first->GetLocalizedTextByLanguage(Language::English), "one");
  EXPECT_EQ(second->GetLocalizedTextByLanguage(Language::English), "two");
  // The second asset gets a recording of its own; reusing the first one's originals would leave it
  // reading "one".
  overrider->SetEnabled(true);
  overrider->SetEnabled(false);
  EXPECT_EQ(second->GetLocalizedTextByLanguage(Language::English), "two");
}

}  // namespace
}  // namespace wx
