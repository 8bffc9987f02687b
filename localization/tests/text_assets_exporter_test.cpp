/*
 * Checks the path of text assets into an export list and the detector that lists the assets on
 * display. A setter gathers assets from its source objects, drops those held by exporters of
 * higher priority and hands the rest to its own exporter, which removes duplicates and sorts them.
 * Sorting goes by the custom sort value first and by name within equal values. The detector is
 * tested apart from this, on live displayers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources.h"
#include "localization/i_localized_texts_source.h"
#include "localization/localization_text_asset.h"
#include "localization/localization_text_assets_exporter.h"
#include "localization/localized_text_displayer.h"
#include "localization/localized_texts_detector.h"
#include "localization/tests/localization_test_support.h"

namespace wx {
namespace {

using engine::LogType;
using ::testing::ElementsAre;

// Content with texts: the medal of a level, say.
class TextsSource : public engine::Asset, public ILocalizedTextsSource {
 public:
  using Asset::Asset;
  // GetAllLocalizedTexts hands out pointers into this vector, so they hold only until it is
  // resized or replaced.
  std::vector<LocalizedText> texts;
  std::vector<LocalizedText*> GetAllLocalizedTexts() override {
    std::vector<LocalizedText*> all;
    for (LocalizedText& text : texts) all.push_back(&text);
    // A null at the end makes every caller prove that it skips missing texts.
    all.push_back(nullptr);
    return all;
  }
};

class TextAssetsExporterTest : public testing::LocalizationTest {
 protected:
  TextAssetsExporterTest() { Offer({Language::English, Language::Chinese}); }

  // Fills in English only, although the fixture offers Chinese too.
  LocalizationTextAsset* Asset(std::string name, std::string english = "text") {
    auto* asset = world().resources().Create<LocalizationTextAsset>(std::move(name));
    asset->textByLanguages = {{Language::English, std::move(english)}};
    return asset;
  }
  LocalizationTextAssetsExporter* Exporter(const char* name) {
    return world().resources().Create<LocalizationTextAssetsExporter>(name);
  }
  static std::vector<std::string> Names(const TextAssetList& assets) {
    std::vector<std::string> names;
    // An empty reference shows up as "none", so a null left in a list fails the comparison instead
    // of crashing the test.
    for (const auto& asset : assets) names.push_back(asset ? asset->name() : "none");
    return names;
  }
};

TEST_F(TextAssetsExporterTest, SetTextsKeepsEachAssetOnceSortedByName) {
  LocalizationTextAssetsExporter* exporter = Exporter("sheet");
  LocalizationTextAsset* a = Asset("A");
  LocalizationTextAsset* b = Asset("B");
  auto* gone = Asset("gone");
  // Taken while the asset is alive and destroyed on the next line, which leaves a reference to an
  // object that is gone. SetTexts must drop it like a null.
  const engine::Ref<LocalizationTextAsset> missing(gone);
  world().DestroyImmediate(gone);
  exporter->SetTexts({b, a, b, missing});
  EXPECT_THAT(Names(exporter->textAssets), ElementsAre("A", "B"));
  // A new call replaces the list and does not add to it.
  exporter->SetTexts({});
  EXPECT_TRUE(exporter->textAssets.empty());
}

// The tutorial sorter gives -1, unclaimed assets have 0, the prefix gives 1 and the exclamation
// mark 2. "ui_title" matches both of the last two and takes 1, which is why it comes before
// "shout" although its name sorts after it. "u" is shorter than the prefix and stays unclaimed.
TEST_F(TextAssetsExporterTest, SortersClaimByNameCommentOrTextInTheirOrder) {
  LocalizationTextAssetsExporter* exporter = Exporter("sheet");
  LocalizationTextAssetsExporter::CustomSorter uiPrefix;
  uiPrefix.namePrefix = "ui_";
  LocalizationTextAssetsExporter::CustomSorter exclaims;
  exclaims.sortValue = 2;
  exclaims.textContains = "!";
  exclaims.textLanguage = Language::English;
  LocalizationTextAssetsExporter::CustomSorter first;
  first.sortValue = -1;
  first.commentContains = "tutorial";
  exporter->customSorters = {uiPrefix, exclaims, first};
  LocalizationTextAsset* tutorial = Asset("zz_hint");
  tutorial->comment = "first tutorial step";
  exporter->SetTexts(
      {Asset("ui_title", "Duel!"), Asset("b_plain"), Asset("shout", "Go!"), Asset("a_plain"), Asset("u"), tutorial});
  EXPECT_THAT(Names(exporter->textAssets), ElementsAre("zz_hint", "a_plain", "b_plain", "u", "ui_title", "shout"));
  EXPECT_EQ(exporter->GetCustomSortValue(nullptr), 0);

  LocalizationTextAssetsExporter::CustomSorter postfix;
  postfix.namePostfix = "_d";
  EXPECT_EQ(postfix.GetSortValue(Asset("fire_d")), 1);
  // A name shorter than the postfix must not match, nor read out of range. The match above gives
  // 1, the sort value of a sorter that sets none.
  EXPECT_EQ(postfix.GetSortValue(Asset("d")), 0);
}

TEST_F(TextAssetsExporterTest, LanguagesAndPlaceholdersComeFromTheSettingsUnlessOverridden) {
  LocalizationTextAssetsExporter* exporter = Exporter("sheet");
  EXPECT_THAT(exporter->AvailableLanguages(), ElementsAre(Language::English, Language::Chinese));
  // An override replaces the languages of the settings, whereas the bonus placeholders below are
  // added after the standard ones.
  exporter->overrideAvailableLanguages = {Language::Korean};
  EXPECT_THAT(exporter->AvailableLanguages(), ElementsAre(Language::Korean));
  exporter->bonusPlaceholdersToCheck = {"<sprite="};
  const std::vector<std::string> placeholders = exporter->PlaceholdersToCheck();
  // The numbered placeholders end at index 9, the text tags fill 10 to 17, and the one bonus entry
  // comes last at 18.
  ASSERT_EQ(placeholders.size(), 19u);
  EXPECT_EQ(placeholders[9], "{9}");
  EXPECT_EQ(placeholders[10], "<color=");
  EXPECT_EQ(placeholders[17], "</i>");
  EXPECT_EQ(placeholders[18], "<sprite=");
}

TEST_F(TextAssetsExporterTest, ASetterLeavesOutWhatHigherPriorityExportersHoldAndWarnsOfDefaultTexts) {
  LocalizationTextAsset* a = Asset("A");
  LocalizationTextAsset* c = Asset("C");
  LocalizationTextAssetsExporter* high = Exporter("high");
  high->SetTexts({a});
  auto* source = world().resources().Create<TextsSource>("medal");
  source->texts = {LocalizedText(a), LocalizedText(std::string("Unnamed"))};
  // This text has no asset of its own, which causes the warning, but its format parameter still
  // leads to C.
  source->texts[1].formatParamTextAssets = {c};
  auto* setter = world().resources().Create<LocalizationTextAssetsExporterGenericSetter>("setter");
  setter->exporter = Exporter("sheet");
  setter->highPriorityExporters = {high};
  // The sources are of three kinds: content that holds texts, a text asset itself, and an
  // exporter. C is reached twice and listed once, while A is left out because the high exporter
  // holds it.
  setter->sourceObjects = {engine::Ref<engine::Object>(source), engine::Ref<engine::Object>(c),
                           engine::Ref<engine::Object>(high)};
  setter->SetExporters();
  EXPECT_THAT(Names(setter->exporter->textAssets), ElementsAre("C"));
  EXPECT_THAT(logs().Texts(LogType::Warning),
              ElementsAre("medal (TextsSource) has LocalizedText using default text: Unnamed. Please check and "
                          "confirm this is intended."));

  // A setter of higher priority claims for its exporter too.
  auto* first = world().resources().Create<LocalizationTextAssetsExporterGenericSetter>("first");
  first->exporter = Exporter("first sheet");
  // The list is filled directly and the first setter never runs, so the second one must look at
  // what that setter's exporter holds. C is therefore taken and only A remains.
  first->exporter->SetTexts({c});
  auto* second = world().resources().Create<LocalizationTextAssetsExporterGenericSetter>("second");
  second->exporter = Exporter("second sheet");
  second->highPrioritySetters = {first};
  second->sourceObjects = {engine::Ref<engine::Object>(c), engine::Ref<engine::Object>(a)};
  second->SetExporters();
  EXPECT_THAT(Names(second->exporter->textAssets), ElementsAre("A"));
}

TEST_F(TextAssetsExporterTest, TheDetectorListsTheShownAssetsByNameOnRealTime) {
  LocalizationTextAsset* title = Asset("title");
  LocalizationTextAsset* back = Asset("back");
  auto show = [&](const char* name, LocalizationTextAsset* asset) {
    auto* displayer = Make(name)->AddComponent<LocalizedTextDisplayer>();
    displayer->SetLocalizationTextAsset(asset);
    return displayer;
  };
  LocalizedTextDisplayer* first = show("title 1", title);
  show("title 2", title);
  LocalizedTextDisplayer* backShown = show("back", back);
  // Has no asset, so it must add nothing to either list.
  Make("plain")->AddComponent<LocalizedTextDisplayer>();
  auto* detector = Make("detector")->AddComponent<LocalizedTextsDetector>();
  // Both lists are filled as soon as the component is added, before any Tick.
  EXPECT_THAT(Names(detector->detectedTextAssets), ElementsAre("back", "title"));
  // One displayer stands for each asset, in the order of the assets. For "title" it is the first
  // one made, not the second.
  EXPECT_THAT(detector->detectedTextDisplayers, ElementsAre(backShown, first));

  // With game time stopped, only a refresh that runs on unscaled time can notice the hidden
  // displayer within the 1.2 seconds below.
  world().time().SetTimeScale(0);
  backShown->gameObject()->SetActive(false);
  RunFor(1.2f, 0.1f);
  EXPECT_THAT(Names(detector->detectedTextAssets), ElementsAre("title"));
}

}  // namespace
}  // namespace wx
