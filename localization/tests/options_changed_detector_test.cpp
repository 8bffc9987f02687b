/*
 * Checks that the detector publishes whether the options differ from the values they had when it
 * was enabled. The flag is worked out on each Tick or by a direct Detect call, and a change of
 * language counts as well while that check is switched on.
 */
#include "localization/options_changed_detector.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "localization/tests/localization_test_support.h"

namespace wx {
namespace {

class OptionsChangedDetectorTest : public testing::LocalizationTest {
 protected:
  // Two languages are offered so that a test has another one to switch to.
  OptionsChangedDetectorTest() { Offer({Language::English, Language::Chinese}); }
  // A detector publishing to its own flag, made with these options and enabled.
  OptionsChangedDetector* Detector(std::vector<engine::Ref<SavableIntAsset>> options, bool withFlag = true) {
    engine::GameObject* object = Make("detector");
    // Kept inactive until the options are in place, because their starting values are taken at
    // enable.
    object->SetActive(false);
    auto* detector = object->AddComponent<OptionsChangedDetector>();
    if (withFlag) detector->hasChanged = object->AddComponent<BoolBehaviour>();
    detector->optionSavableAssets = std::move(options);
    object->SetActive(true);
    return detector;
  }
};

TEST_F(OptionsChangedDetectorTest, TheFlagFollowsWhetherAnOptionDiffersFromItsValueAtEnable) {
  auto* quality = world().resources().Create<SavableIntAsset>("quality");
  quality->SetValue(2);
  // The null entry must be skipped, not read.
  OptionsChangedDetector* detector = Detector({quality, nullptr});
  Tick();
  EXPECT_FALSE(detector->HasChanged());
  quality->SetValue(3);
  Tick();
  EXPECT_TRUE(detector->HasChanged());
  // Going back to the starting 2 clears the flag: it compares with the baseline and does not
  // remember that a 3 was seen.
  quality->SetValue(2);
  Tick();
  EXPECT_FALSE(detector->HasChanged());
}

TEST_F(OptionsChangedDetectorTest, ALanguageChangeCountsWhateverTheOptions) {
  OptionsChangedDetector* detector = Detector({});
  Tick();
  EXPECT_FALSE(detector->HasChanged());
  // Picks whichever language is not current, so the test works from either start.
  Localization::SetCurrentLanguage(Localization::CurrentLanguage() == Language::English ? Language::Chinese
                                                                                        : Language::English);
  Tick();
  EXPECT_TRUE(detector->HasChanged());
  detector->detectLocalizationLanguageChange = false;
  // Detect works the flag out again at once, and with the language check off nothing differs any
  // more.
  detector->Detect();
  EXPECT_FALSE(detector->HasChanged());
}

TEST_F(OptionsChangedDetectorTest, WithoutAFlagItDetectsQuietly) {
  OptionsChangedDetector* detector = Detector({}, false);
  Tick();
  detector->Detect();
  // With no flag to publish to, HasChanged answers false.
  EXPECT_FALSE(detector->HasChanged());
}

}  // namespace
}  // namespace wx
