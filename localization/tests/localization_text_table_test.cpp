/*
 * Checks that a translation table survives the trip through CSV and JSON, and that it moves texts
 * into and out of text assets registered as resources. The tests build a table by hand, write it
 * out and read it back, or apply it to an asset and then collect a new table from the same folder.
 */
#include "localization/localization_text_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "localization/localization_text_asset.h"
#include "localization/tests/localization_test_support.h"

namespace wx {
namespace {

using ::testing::ElementsAre;

class TextTableTest : public testing::LocalizationTest {};

TEST_F(TextTableTest, CsvQuotesWhatNeedsItAndReadsBackTheSameTable) {
  LocalizationTextTable table;
  table.languages = {Language::English, Language::Chinese};
  table.rows = {{"Texts/a", "says \"hi\"", {"Hello, you", "你好"}}, {"Texts/b", "", {"two\nlines", ""}}};
  const std::string csv = table.ToCsv();
  // Fields with quotation marks, commas or line breaks are quoted and inner marks doubled; other
  // fields, empty ones included, stay bare.
  EXPECT_EQ(csv,
            "key,comment,English,Chinese\n"
            "Texts/a,\"says \"\"hi\"\"\",\"Hello, you\",你好\n"
            "Texts/b,,\"two\nlines\",\n");
  auto read = LocalizationTextTable::FromCsv(csv);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->ToCsv(), csv);
  EXPECT_EQ(read->rows[1].texts[0], "two\nlines");
  // Comparing through ToCsv covers languages, keys, comments and texts at once.
  auto json = LocalizationTextTable::FromJson(table.ToJson());
  ASSERT_TRUE(json) << json.error();
  EXPECT_EQ(json->ToCsv(), csv);

  // A spreadsheet saved with Windows line ends reads the same.
  auto windows = LocalizationTextTable::FromCsv("key,comment,English\r\nTexts/a,,Hi\r\n");
  ASSERT_TRUE(windows) << windows.error();
  EXPECT_EQ(windows->rows[0].texts[0], "Hi");
}

TEST_F(TextTableTest, ApplyingATableSetsAndRemovesTranslationsOfTheRegisteredAssets) {
  auto* asset = world().resources().CreateAt<LocalizationTextAsset>("Texts/quit", "quit");
  asset->textByLanguages = {{Language::English, "Quit"}, {Language::Chinese, "退出"}};
  LocalizationTextTable table;
  table.languages = {Language::English, Language::Chinese, Language::Korean};
  table.rows = {{"Texts/quit", "the last entry", {"Leave", "", "종료"}}, {"Texts/none", "", {"x", "", ""}}};
  // The keys that match no asset are returned.
  EXPECT_THAT(table.ApplyTo(world().resources()), ElementsAre("Texts/none"));
  EXPECT_EQ(asset->comment, "the last entry");
  EXPECT_EQ(asset->GetLocalizedTextByLanguage(Language::English), "Leave");
  EXPECT_EQ(asset->GetLocalizedTextByLanguage(Language::Korean), "종료");
  // Korean was added and the empty Chinese text removed its record, so two records remain.
  EXPECT_EQ(asset->textByLanguages.size(), 2u);

  const LocalizationTextTable read =
      LocalizationTextTable::FromResources(world().resources(), "Texts", {Language::English, Language::Chinese});
  ASSERT_EQ(read.rows.size(), 1u);
  EXPECT_THAT(read.rows[0].texts, ElementsAre("Leave", ""));
  EXPECT_THAT(read.MissingTranslations(Language::Chinese), ElementsAre("Texts/quit"));
  // Japanese is not a column of this table, so every row counts as missing it.
  EXPECT_THAT(read.MissingTranslations(Language::Japanese), ElementsAre("Texts/quit"));
  EXPECT_TRUE(read.MissingTranslations(Language::English).empty());
}

}  // namespace
}  // namespace wx
