#include "input/responders/input_method_responders.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite.h"
#include "engine/testing/fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "input/method/input_method_detector.h"
#include "input/method/input_method_detector_legacy_input_updater.h"
#include "localization/localization.h"
#include "localization/localization_settings.h"

namespace wx {
namespace {

using enum InputMethod;

class InputMethodRespondersTest : public engine::testing::EngineTest {
 protected:
  InputMethodDetector* MakeDetector() {
    auto* object = Make("InputMethodDetector");
    object->AddComponent<InputMethodDetectorLegacyInputUpdater>();
    return object->AddComponent<InputMethodDetector>();
  }
  engine::Sprite* Picture(const std::string& name) { return world().resources().Create<engine::Sprite>(name); }
  LocalizationTextAsset* Text(const std::string& english, const std::string& chinese) {
    auto* text = world().resources().Create<LocalizationTextAsset>(english);
    text->SetLocalizedTextByLanguage(LocalizationLanguageTypes::English, english);
    text->SetLocalizedTextByLanguage(LocalizationLanguageTypes::Chinese, chinese);
    return text;
  }
};

TEST_F(InputMethodRespondersTest, APictureIsShownOnlyForTheExactMethodItIsStoredFor) {
  InputMethodDetector* detector = MakeDetector();
  auto* sprites = world().resources().Create<SpriteByInputMethods>("prompts");
  sprites->sprites.SetKeyValue(Joystick, Picture("pad"));
  sprites->sprites.SetKeyValue(Touch, Picture("finger"));
  engine::GameObject* object = Make("prompt");
  object->SetActive(false);
  auto* image = object->AddComponent<engine::Image>();
  object->AddComponent<DisplaySpriteByInputMethod>()->spriteByInputMethod = sprites;
  object->SetActive(true);
  detector->ForceChangeInputMethod(Touch);
  ASSERT_TRUE(image->sprite());
  EXPECT_EQ(image->sprite()->name(), "finger");
  detector->ForceChangeInputMethod(JoystickPS4);
  EXPECT_EQ(sprites->Current(), nullptr) << "no fall back to the plain pad";
  EXPECT_EQ(image->sprite()->name(), "finger") << "the shown picture stays";
}

TEST_F(InputMethodRespondersTest, ATextFollowsTheMethodAndTheLanguage) {
  world()
      .resources()
      .CreateAt<LocalizationSettings>(std::string(LocalizationSettings::ResourcesPath))
      ->availableLanguageTypes = {LocalizationLanguageTypes::English, LocalizationLanguageTypes::Chinese};
  auto* texts = world().resources().Create<TextByInputMethods>("prompts");
  texts->texts.SetKeyValue(Mouse, Text("Click", "点击"));
  texts->texts.SetKeyValue(Unkown, Text("Press", "按"));
  EXPECT_EQ(texts->Current(), "Press") << "without a detector the method is unknown";
  EXPECT_EQ(texts->GetTextForInputMethod(Touch), "");
  InputMethodDetector* detector = MakeDetector();
  detector->ForceChangeInputMethod(Mouse);
  engine::GameObject* object = Make("prompt");
  object->SetActive(false);
  auto* renderer = object->AddComponent<engine::Text>();
  object->AddComponent<DisplayTextByInputMethod>()->textByInputMethods = texts;
  object->SetActive(true);
  EXPECT_EQ(renderer->text(), "Click") << "shown at once when enabled";
  Localization::SetCurrentLanguage(LocalizationLanguageTypes::Chinese);
  Tick();
  EXPECT_EQ(renderer->text(), "点击") << "a change of language shows the text again";
}

TEST_F(InputMethodRespondersTest, TheConditionsReadTheMethodAndItsFeatures) {
  InputMethodDetector* detector = MakeDetector();
  detector->ForceChangeInputMethod(JoystickSwitch);
  auto* feature = Make("feature")->AddComponent<SwitchConditionInputMethodFeature>();
  feature->activeValues = {InputMethodFeature::IsJoystick};
  EXPECT_TRUE(feature->HasMetCondition());
  feature->negateResult = true;
  EXPECT_FALSE(feature->HasMetCondition());
  feature->activeValues.clear();
  EXPECT_TRUE(feature->HasMetCondition()) << "an empty list, negated";
  feature->negateResult = false;
  EXPECT_FALSE(feature->HasMetCondition());

  auto* method = Make("method")->AddComponent<SwitchConditionInputMethod>();
  method->activeValues = {Keyboard, Mouse};
  int notified = 0;
  method->ConditionChanged.Add([&](SwitchCondition*) { ++notified; });
  detector->ForceChangeInputMethod(Keyboard);
  EXPECT_TRUE(method->HasMetCondition());
  EXPECT_EQ(notified, 1);
  method->switchOnInputMethodChange = false;
  detector->ForceChangeInputMethod(Touch);
  EXPECT_EQ(notified, 1);
  EXPECT_FALSE(method->HasMetCondition()) << "read afresh all the same";
  EXPECT_EQ(method->ValueTypeName(), "当前输入方式");
  EXPECT_EQ(feature->GetValueListOperationName(true), "不含：");
}

}  // namespace
}  // namespace wx
