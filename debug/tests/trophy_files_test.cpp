// The trophy language files rewritten from the medals' texts.
#include "debug/tools/trophy_files.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace wx {
namespace {

using Exporter = PS4TrophyLanguageSmfFileExporter;

// A trophy file with the set's elements and trophies 000 to 012.
std::string TrophyFile(bool withDetail = true) {
  std::string text = "<?xml version=\"1.0\"?>\n<trophyconf>\n<title-name>old set</title-name>\n";
  // Without this element the file serves the test in which the set's detail has no place to go.
  if (withDetail) text += "<title-detail>old detail</title-detail>\n";
  for (int i = 0; i <= 12; ++i) {
    // Pads the number to three digits: 7 gives "007" and 12 gives "012". This holds up to 99.
    const std::string id = (i < 10 ? "00" : "0") + std::to_string(i);
    text +=
        "<trophy id=\"" + id + "\">\n<name>old " + id + "</name>\n<detail>old detail " + id + "</detail>\n</trophy>\n";
  }
  return text + "</trophyconf>\n";
}

// Makes the texts and medals the exporter reads, and reads single elements back out of the files
// it returns.
class TrophyFilesTest : public engine::testing::EngineTest {
 protected:
  // The asset carries both languages, so one medal can serve the English and the French file.
  LocalizationTextAsset* Text(const std::string& english, const std::string& french) {
    auto* asset = world().resources().Create<LocalizationTextAsset>(english);
    asset->SetLocalizedTextByLanguage(LocalizationLanguageTypes::English, english);
    asset->SetLocalizedTextByLanguage(LocalizationLanguageTypes::French, french);
    return asset;
  }
  Medal* MedalWith(LocalizedText title, LocalizedText detail) {
    auto* medal = world().resources().Create<Medal>("medal");
    medal->title = std::move(title);
    medal->detail = std::move(detail);
    return medal;
  }
  // The text between the anchor's first "<name>" and its end.
  static std::string NameAfter(const std::string& text, const std::string& anchor, const std::string& node = "name") {
    // An empty anchor is found at position 0, which means the first such element of the file. If
    // the anchor is missing, the searches that start from npos find nothing either, so a single
    // check after all three is enough.
    const size_t at = text.find(anchor);
    const size_t open = text.find("<" + node + ">", at);
    const size_t close = text.find("</" + node + ">", open);
    if (at == std::string::npos || open == std::string::npos || close == std::string::npos) return "?";
    // The 2 counts the brackets of the opening tag. For "<n>x</n>" open is 0 and close is 4: the
    // text starts at 3 and has 4 - 0 - 1 - 2 = 1 character.
    return text.substr(open + node.size() + 2, close - open - node.size() - 2);
  }
};

TEST_F(TrophyFilesTest, SetNodeTextReplacesOneElementOrNothing) {
  struct Case {
    std::string text, after, node, value, want;
  };
  // The first case has two equal elements, and only the one after the anchor changes. The second
  // shows that the value is escaped while the tags are not. In the last three the anchor, the
  // element or the right order of its tags is missing, and the text comes back as it was.
  const Case cases[] = {
      {"<a><n>x</n></a><b><n>y</n></b>", "<b>", "n", "z", "<a><n>x</n></a><b><n>z</n></b>"},
      {"<n>x</n>", "", "n", "Fish & <Chips>", "<n>Fish &amp; &lt;Chips&gt;</n>"},
      {"<n>x</n>", "<missing>", "n", "z", "<n>x</n>"},
      {"<m>x</m>", "", "n", "z", "<m>x</m>"},
      {"</n>x<n>", "", "n", "z", "</n>x<n>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Exporter::SetXmlNodeText(c.text, c.after, c.node, c.value), c.want) << c.text;
}

TEST_F(TrophyFilesTest, EachLanguageFileTakesTheMedalsTextsByTrophyId) {
  auto* exporter = world().resources().Create<Exporter>("trophies");
  exporter->setName = Text("Wuxing Duel", "Duel Wuxing");
  exporter->setDetail = Text("Five elements", "Cinq éléments");
  // A medal's index is its trophy's id, so 13 places cover 000 to 012. The places not filled below
  // stay null, and their trophies keep the old texts.
  exporter->medals.resize(13);
  exporter->medals[7] =
      MedalWith(LocalizedText(Text("Fire & Water", "Feu & Eau")), LocalizedText(Text("Win", "Gagner")));
  // The title is left without a text while the detail has one, to show that the two are written
  // independently of each other.
  exporter->medals[12] = MedalWith(LocalizedText(), LocalizedText(Text("Detail 12", "Détail 12")));
  // Both files start from the same text, so the differences checked below come from the language
  // alone. The results follow this order: files[0] is English and files[1] French.
  for (auto language : {LocalizationLanguageTypes::English, LocalizationLanguageTypes::French}) {
    auto* file = world().resources().Create<engine::TextAsset>("file", TrophyFile());
    exporter->trophySfmFileByLanguages.push_back({language, file});
  }
  const auto files = exporter->UpdateTrophyFromLocalizationTextsAsset();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(NameAfter(files[0], "", "title-name"), "Wuxing Duel");
  EXPECT_EQ(NameAfter(files[1], "", "title-detail"), "Cinq éléments");
  EXPECT_EQ(NameAfter(files[0], "<trophy id=\"007\">"), "Fire &amp; Water");
  EXPECT_EQ(NameAfter(files[1], "<trophy id=\"007\">"), "Feu &amp; Eau");
  EXPECT_EQ(NameAfter(files[1], "<trophy id=\"007\">", "detail"), "Gagner");
  EXPECT_EQ(NameAfter(files[0], "<trophy id=\"012\">"), "old 012") << "a title that is not valid is left";
  EXPECT_EQ(NameAfter(files[0], "<trophy id=\"012\">", "detail"), "Detail 12");
  EXPECT_EQ(NameAfter(files[0], "<trophy id=\"006\">"), "old 006");
  // 13 places less the 2 filled ones leave 11 missing medals, and each of the two files reports
  // them again.
  EXPECT_EQ(logs().Count(engine::LogType::Warning), 2 * 11) << "each missing medal is told, per language";
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "Medal at 0 is null"));
}

TEST_F(TrophyFilesTest, AFileWithoutTheSetDetailKeepsItsText) {
  auto* exporter = world().resources().Create<Exporter>("trophies");
  exporter->setDetail = Text("Five elements", "Cinq éléments");
  const std::string text = TrophyFile(false);
  exporter->trophySfmFileByLanguages.push_back(
      {LocalizationLanguageTypes::English, world().resources().Create<engine::TextAsset>("file", text)});
  // Neither a set name nor medals are given, and the detail finds no element to replace, so the
  // whole text has to come back unchanged.
  EXPECT_EQ(exporter->UpdateTrophyFromLocalizationTextsAsset(), std::vector<std::string>{text});
}

}  // namespace
}  // namespace wx
