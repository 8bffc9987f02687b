/*
 * Checks the components that react to the current language: text displays, per-language rows for
 * position, character size and texture, font switching, the language menu with its setters, and
 * localized sprites and clips. Tests build objects in a fresh world, change the language or the
 * device's language, and read the result from the engine component that was driven. Where fields
 * must be in place at creation, the component is added to an inactive object that is activated
 * last; some others are added live, then switched off and on to apply fields assigned afterwards.
 * The fixture supplies the offered languages and three fonts that are compared by pointer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "localization/change_font_by_language.h"
#include "localization/language_menu.h"
#include "localization/language_specified_content.h"
#include "localization/localization_language_setter.h"
#include "localization/localization_language_setters_order.h"
#include "localization/localization_text_asset.h"
#include "localization/localized_assets.h"
#include "localization/localized_text_displayer.h"
#include "localization/switch_condition_localization_language.h"
#include "localization/tests/localization_test_support.h"
#include "ui/displayers/text_displayer.h"

namespace wx {
namespace {

using engine::LogType;
using engine::SystemLanguage;
using ::testing::ElementsAre;

class LanguageComponentsTest : public testing::LocalizationTest {
 protected:
  // The base class and the member initializers below run before this body, so world() is usable
  // for the fonts, and settings stays null until Offer returns.
  LanguageComponentsTest() {
    // The order matters as well as the content: the warning about French further down spells out
    // this list in this order.
    settings = Offer({Language::English, Language::Chinese, Language::ChsTraditional, Language::Japanese,
                      Language::Korean, Language::Arabic});
  }

  // With the 1.25 scale of Fonts(), 16 and 24 become exactly 20 and 30, while the default 18
  // becomes 22.5 and so exercises rounding. The text has no font until a changer assigns one.
  engine::Text* Label(const char* name, int fontSize = 18) {
    auto* text = Make(name)->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetResizeTextMinSize(16);
    text->SetResizeTextMaxSize(24);
    text->SetLineSpacing(1.5f);
    return text;
  }
  // Latin by default, the CJK font for the Chinese languages at 1.25 the size and 0.9 the spacing.
  ChangeFontByLanguageSettings* Fonts() {
    // This local hides the fixture's member of the same name, so filling it leaves the offered
    // languages alone. Each call creates another asset; two calls in one test share only the font
    // pointers.
    auto* settings = world().resources().Create<ChangeFontByLanguageSettings>("fonts");
    settings->defaultFontSetting.font = latin;
    ChangeFontByLanguageSettings::FontSetting chinese;
    chinese.font = cjk;
    chinese.fontSizeScale = 1.25f;
    chinese.lineSpacingScale = 0.9f;
    settings->fontSettingByLanguages.SetKeyValue(Language::Chinese, chinese);
    settings->fontSettingByLanguages.SetKeyValue(Language::ChsTraditional, chinese);
    // Only the font is set, so the scales keep their defaults. A language without an entry, such
    // as Korean, gets the default font, which the menu test relies on.
    ChangeFontByLanguageSettings::FontSetting arabic;
    arabic.font = arabicFont;
    settings->fontSettingByLanguages.SetKeyValue(Language::Arabic, arabic);
    return settings;
  }

  // Kept so that a test can replace the offered languages after construction, as the menu test
  // does before it activates the menu.
  LocalizationSettings* settings = nullptr;
  // Each font is a distinct object, so a pointer comparison tells which setting was applied.
  engine::Font* latin = world().resources().Create<engine::Font>("Latin");
  engine::Font* cjk = world().resources().Create<engine::Font>("CJK");
  engine::Font* arabicFont = world().resources().Create<engine::Font>("Arabic");
};

// ---- displays that follow the language ---------------------------------------------------------

TEST_F(LanguageComponentsTest, TheTextDisplayerShowsItsTextInEachLanguageAndOnlyRedrawsForAnotherText) {
  auto* asset = world().resources().Create<LocalizationTextAsset>("title");
  asset->textByLanguages = {{Language::English, "Duel"}, {Language::Chinese, "对决"}};
  engine::GameObject* object = Make("label");
  auto* text = object->AddComponent<engine::Text>();
  auto* displayer = object->AddComponent<LocalizedTextDisplayer>();
  int redraws = 0;
  // Subscribed before the first text is set; the test compares counts taken at two moments, so the
  // number of redraws during setup does not matter.
  displayer->TextDisplayer()->TextChanged.Add([&](TextDisplayer*) { ++redraws; });
  displayer->SetLocalizationTextAsset(asset);
  EXPECT_EQ(text->text(), "Duel");
  Localization::SetCurrentLanguage(Language::Chinese);
  EXPECT_EQ(text->text(), "对决");
  // The count is taken after the switch to Chinese. Writing to the text component behind the
  // displayer's back then makes an unwanted redraw visible: if setting the same localized text
  // drew again, "scribbled" would be replaced by the Chinese title.
  const int before = redraws;
  text->SetText("scribbled");
  displayer->SetText(displayer->Text());
  EXPECT_EQ(text->text(), "scribbled");
  EXPECT_EQ(redraws, before);

  // Another text draws at once, even while disabled; a text without an asset shows its key.
  displayer->SetEnabled(false);
  displayer->SetText(LocalizedText(std::string("plain")));
  EXPECT_EQ(text->text(), "plain");
  // The plain text has no asset and thus no translations, so a language change leaves it as it is.
  Localization::SetCurrentLanguage(Language::English);
  EXPECT_EQ(text->text(), "plain");
  displayer->DisplayLocalizedTextOfKey("menu_key");
  EXPECT_EQ(text->text(), "menu_key");
}

TEST_F(LanguageComponentsTest, RowsApplyTheFirstRowOfTheLanguageAndNothingWithoutOne) {
  engine::GameObject* object = Make("sign");
  auto* position = object->AddComponent<ChangePositionByLanguage>();
  // English has two rows, and x = 2 rather than 3 shows that the search stops at the first match.
  position->contentByLanguages = {
      {{Language::Chinese}, {1, 0, 0}}, {{Language::English}, {2, 0, 0}}, {{Language::English}, {3, 0, 0}}};
  Localization::SetCurrentLanguage(Language::English);
  // The rows were assigned after the component was added, so switching it off and on applies them
  // even if the call above did not change the language.
  position->SetEnabled(false);
  position->SetEnabled(true);
  EXPECT_EQ(object->transform()->localPosition().x, 2);
  // Japanese has no row, so the object keeps the last applied position instead of returning to
  // where it started.
  Localization::SetCurrentLanguage(Language::Japanese);
  EXPECT_EQ(object->transform()->localPosition().x, 2);
  Localization::SetCurrentLanguage(Language::Chinese);
  EXPECT_EQ(object->transform()->localPosition().x, 1);

  // A disabled applier misses changes and catches up when enabled.
  position->SetEnabled(false);
  Localization::SetCurrentLanguage(Language::English);
  EXPECT_EQ(object->transform()->localPosition().x, 1);
  position->SetEnabled(true);
  EXPECT_EQ(object->transform()->localPosition().x, 2);
}

TEST_F(LanguageComponentsTest, TextMeshAndTextureRowsDriveTheirComponentsAndSkipObjectsWithout) {
  engine::GameObject* sign = Make("sign");
  auto* mesh = sign->AddComponent<engine::TextMesh>();
  auto* sizes = sign->AddComponent<ChangeCharacterSizeByLanguage>();
  sizes->contentByLanguages = {{{Language::English}, 0.05f, 40}};
  // Enabling applies the row for the current language, which is still the initial English because
  // this test never sets one.
  sizes->SetEnabled(false);
  sizes->SetEnabled(true);
  EXPECT_EQ(mesh->characterSize(), 0.05f);
  EXPECT_EQ(mesh->fontSize(), 40);

  auto* shared = world().resources().Create<engine::Material>("shared");
  auto* english = world().resources().Create<engine::Texture>("english");
  engine::GameObject* poster = Make("poster");
  auto* renderer = poster->AddComponent<engine::Renderer>();
  // The material is shared and must stay untouched. After the row applies, the renderer's material
  // carries the texture while the asset still has none, so the renderer has been given a material
  // of its own.
  renderer->SetSharedMaterial(shared);
  auto* textures = poster->AddComponent<ChangeTextureByLanguage>();
  textures->contentByLanguages = {{{Language::English}, english}};
  textures->SetEnabled(false);
  textures->SetEnabled(true);
  EXPECT_EQ(renderer->sharedMaterial()->mainTexture(), english);
  EXPECT_EQ(shared->mainTexture(), nullptr);

  engine::GameObject* bare = Make("bare");
  bare->AddComponent<ChangeCharacterSizeByLanguage>()->contentByLanguages = {{{Language::English}, 0.05f, 40}};
  bare->AddComponent<ChangeTextureByLanguage>()->contentByLanguages = {{{Language::English}, english}};
}

TEST_F(LanguageComponentsTest, TheLanguageConditionHoldsForItsLanguagesAndAnnouncesEachChange) {
  auto* condition = Make("condition")->AddComponent<SwitchConditionLocalizationLanguage>();
  // Both Chinese languages meet the condition, so the move between them below changes the language
  // but not the outcome.
  condition->activeValues = {Language::Chinese, Language::ChsTraditional};
  int notices = 0;
  condition->ConditionChanged.Add([&](SwitchCondition*) { ++notices; });
  Localization::SetCurrentLanguage(Language::English);
  EXPECT_FALSE(condition->HasMetCondition());
  Localization::SetCurrentLanguage(Language::ChsTraditional);
  EXPECT_TRUE(condition->HasMetCondition());
  Localization::SetCurrentLanguage(Language::Chinese);
  EXPECT_TRUE(condition->HasMetCondition());
  // Three calls give two notices. The first sets English, which is already current; the other two
  // are real changes, and the last one is announced although the condition was true before and
  // after it.
  EXPECT_EQ(notices, 2);
  // The description joins the language names in the order of activeValues.
  EXPECT_EQ(condition->ConditionDescription(), "当前语言为: Chinese, ChsTraditional");
}

// ---- fonts by language ---------------------------------------------------------------------------

TEST_F(LanguageComponentsTest, FontsScaleFromTheAuthoredSizesWithoutAccumulating) {
  engine::Text* text = Label("label");
  auto* changer = text->gameObject()->AddComponent<ChangeFontByLanguage>();
  // The settings arrive after the component was added, so it is the next language change that
  // applies them.
  changer->fontSettings = Fonts();
  Localization::SetCurrentLanguage(Language::Chinese);
  EXPECT_EQ(text->font(), cjk);
  // 18 * 1.25 = 22.5, which rounds to the even neighbour 22; 16 and 24 scale to 20 and 30 without
  // rounding.
  EXPECT_EQ(text->fontSize(), 22);
  EXPECT_EQ(text->resizeTextMinSize(), 20);
  EXPECT_EQ(text->resizeTextMaxSize(), 30);
  EXPECT_FLOAT_EQ(text->lineSpacing(), 0.9f * 1.5f);
  // Going back and forth exposes any scaling based on the current size instead of the authored
  // one: English would then stay at 22, and the next Chinese language would raise it further. The
  // original 18, 16, 24 and 1.5 must come back exactly.
  Localization::SetCurrentLanguage(Language::English);
  Localization::SetCurrentLanguage(Language::ChsTraditional);
  Localization::SetCurrentLanguage(Language::English);
  EXPECT_EQ(text->font(), latin);
  EXPECT_EQ(text->fontSize(), 18);
  EXPECT_EQ(text->resizeTextMinSize(), 16);
  EXPECT_EQ(text->resizeTextMaxSize(), 24);
  EXPECT_FLOAT_EQ(text->lineSpacing(), 1.5f);

  // Halves round to the nearest even number: 14 * 1.25 = 17.5 gives 18, and 18 * 1.25 = 22.5 gives
  // 22. Rounding halves upwards would give 23 for the second.
  ChangeFontByLanguageSettings::FontSetting setting;
  setting.fontSizeScale = 1.25f;
  EXPECT_EQ(setting.GetScaledFontSize(14), 18);
  EXPECT_EQ(setting.GetScaledFontSize(18), 22);
}

TEST_F(LanguageComponentsTest, WithoutAFontOrAnyTextNothingChangesAndALockIgnoresTheLanguage) {
  // Settings with no font for the language or as the default leave both the font and the size
  // alone.
  auto* none = world().resources().Create<ChangeFontByLanguageSettings>("none");
  engine::Text* text = Label("label");
  text->gameObject()->AddComponent<ChangeFontByLanguage>()->fontSettings = none;
  Localization::SetCurrentLanguage(Language::Chinese);
  EXPECT_EQ(text->font(), nullptr);
  EXPECT_EQ(text->fontSize(), 18);

  engine::GameObject* mesh = Make("mesh");
  auto* textMesh = mesh->AddComponent<engine::TextMesh>();
  textMesh->SetFontSize(20);
  auto* meshChanger = mesh->AddComponent<ChangeFontByLanguage>();
  meshChanger->fontSettings = Fonts();
  // The language is already Chinese, so no change is coming to apply the settings; enabling does
  // it. The size becomes 20 * 1.25 = 25.
  meshChanger->SetEnabled(false);
  meshChanger->SetEnabled(true);
  EXPECT_EQ(textMesh->font(), cjk);
  EXPECT_EQ(textMesh->fontSize(), 25);
  // The lock must win over the later switch to a Chinese language, and it also returns the size
  // from 25 to the authored 20.
  meshChanger->LockLanguage(Language::English);
  Localization::SetCurrentLanguage(Language::ChsTraditional);
  EXPECT_EQ(textMesh->font(), latin);
  EXPECT_EQ(textMesh->fontSize(), 20);

  // With neither kind of text on the object, initialization still completes and both references
  // stay empty, so the language change has nothing to write to.
  auto* bare = Make("bare")->AddComponent<ChangeFontByLanguage>();
  bare->fontSettings = Fonts();
  Localization::SetCurrentLanguage(Language::English);
  EXPECT_TRUE(bare->initialized);
  EXPECT_FALSE(bare->uiText);
  EXPECT_FALSE(bare->textMesh);
}

// ---- the language menu -----------------------------------------------------------------------------

TEST_F(LanguageComponentsTest, SettersOrderByTheFixedOrderWithTheDevicesLanguageFirst) {
  struct Case {
    SystemLanguage device;
    std::vector<std::string> order;
  };
  // The German case shows the fixed order, Chinese, Korean, English, because no child is German. A
  // Korean device moves Korean to the front and keeps the rest in order; a Hungarian one is
  // treated as English.
  const Case cases[] = {
      {SystemLanguage::Korean, {"Korean", "Chinese", "English"}},
      {SystemLanguage::Hungarian, {"English", "Chinese", "Korean"}},
      {SystemLanguage::German, {"Chinese", "Korean", "English"}},
  };
  for (const Case& c : cases) {
    Device(c.device);
    engine::GameObject* list = Make("list");
    // The children start as English, Chinese, Korean, so the Korean and German cases need a real
    // reordering, while the Hungarian one ends in the order of creation.
    for (Language language : {Language::English, Language::Chinese, Language::Korean}) {
      auto* setter = Make(std::string(engine::EnumName(language)), list)->AddComponent<LocalizationLanguageSetter>();
      setter->setOnCreate = false;
      setter->targetLanguage = language;
    }
    // Added last because it sorts the children that exist when it is added; the names are read
    // straight afterwards.
    list->AddComponent<LocalizationLanguageSettersOrder>();
    std::vector<std::string> names;
    for (int i = 0; i < list->transform()->childCount(); ++i)
      names.push_back(list->transform()->GetChild(i)->gameObject()->name());
    EXPECT_EQ(names, c.order) << engine::EnumName(c.device);
  }
  EXPECT_EQ(LocalizationLanguageSettersOrder::GetOrderIndex(Language::Turkish), 18);
  // A value outside the order still gets an index: 59 is 40 + 19, one more than Turkish's 18 plus
  // the value itself, so it sorts behind Turkish.
  EXPECT_EQ(LocalizationLanguageSettersOrder::GetOrderIndex(static_cast<Language>(40)), 59);
  // The exact match also shows that the three lists above logged no warning.
  EXPECT_THAT(logs().Texts(LogType::Warning), ElementsAre("GetOrderIndex: 40 is not in languageInOrders."));
  // The earlier warning is still in the log, so only the last entry is compared.
  Make("empty")->AddComponent<LocalizationLanguageSettersOrder>();
  EXPECT_EQ(logs().Texts(LogType::Warning).back(), "Failed to get any LocalizationLanguageSetter in children.");
}

TEST_F(LanguageComponentsTest, ASetterSetsItsLanguageAtCreationAndLocksItsButtonsFonts) {
  engine::GameObject* button = Make("button");
  // The setter acts when its object becomes active, so the button stays inactive until the target
  // language and the lock flag are set.
  button->SetActive(false);
  engine::Text* label = Label("label");
  label->transform()->SetParent(button->transform());
  // The label is inactive in its own right too, so activating the button does not activate it. The
  // lock must therefore reach inactive children.
  label->gameObject()->SetActive(false);
  label->gameObject()->AddComponent<ChangeFontByLanguage>()->fontSettings = Fonts();
  auto* setter = button->AddComponent<LocalizationLanguageSetter>();
  setter->targetLanguage = Language::Arabic;
  setter->lockChangeFontByLanguage = true;
  button->SetActive(true);
  EXPECT_EQ(Localization::CurrentLanguage(), Language::Arabic);
  // The Arabic font is in place although the label has not been active since it got its changer.
  EXPECT_EQ(label->font(), arabicFont);
  Localization::SetCurrentLanguage(Language::Chinese);
  // Activating the label while Chinese is current would give it the CJK font if the lock had not
  // been kept.
  label->gameObject()->SetActive(true);
  EXPECT_EQ(label->font(), arabicFont);

  engine::GameObject* frenchButton = Make("french");
  frenchButton->SetActive(false);
  // French is not among the offered languages, so the setter's request is refused with a warning
  // and Chinese stays current.
  frenchButton->AddComponent<LocalizationLanguageSetter>()->targetLanguage = Language::French;
  frenchButton->SetActive(true);
  EXPECT_EQ(Localization::CurrentLanguage(), Language::Chinese);
  // Stops the test here if nothing was logged, since back() on an empty vector is undefined.
  ASSERT_FALSE(logs().Texts(LogType::Warning).empty());
  EXPECT_EQ(logs().Texts(LogType::Warning).back(),
            "Cannot set language to French. It's not included in available languages: English, Chinese, "
            "ChsTraditional, Japanese, Korean, Arabic.");
}

TEST_F(LanguageComponentsTest, TheMenuListsTheOfferedLanguagesInTheirOwnNamesAndFonts) {
  // The offer and the device's language must both be set before the object is activated, because
  // the menu builds its buttons from them at that point.
  settings->availableLanguageTypes = {Language::English, Language::Chinese, Language::Korean};
  Device(SystemLanguage::Korean);
  engine::GameObject* object = Make("languages");
  object->SetActive(false);
  auto* menu = object->AddComponent<LanguageMenu>();
  menu->fontSettings = Fonts();
  object->SetActive(true);
  std::vector<std::string> names;
  std::vector<const engine::Font*> fonts;
  // Starts above any real position so that the first button passes; after that each button must
  // lie strictly lower than the one before.
  float lastY = 1e9f;
  for (engine::Button* button : menu->Buttons()) {
    auto* text = button->gameObject()->GetComponentInChildren<engine::Text>();
    names.push_back(text->text());
    fonts.push_back(text->font());
    const float y = static_cast<engine::RectTransform*>(button->transform())->anchoredPosition().y;
    EXPECT_LT(y, lastY);
    lastY = y;
  }
  // The device's Korean comes first, then Chinese and English in the fixed order, each named in
  // its own language.
  EXPECT_THAT(names, ElementsAre("한국어", "简体中文", "English"));
  // Korean has no font entry and falls back to the default font, so only the Chinese button uses
  // the CJK one.
  EXPECT_THAT(fonts, ElementsAre(latin, cjk, latin));

  menu->Buttons()[1]->onClick.Invoke();
  EXPECT_EQ(Localization::CurrentLanguage(), Language::Chinese);
  // The click made Chinese current, yet the English button keeps the default font, so each label
  // follows its own language rather than the current one.
  EXPECT_EQ(menu->Buttons()[2]->gameObject()->GetComponentInChildren<engine::Text>()->font(), latin);
}

// ---- sprites and clips by language -----------------------------------------------------------------

TEST_F(LanguageComponentsTest, SpritesFallBackToTheDefaultAndClipsToEnglishThenTheFirst) {
  auto* sprites = world().resources().Create<LocalizedSpriteAsset>("sign");
  auto* plain = world().resources().Create<engine::Sprite>("plain");
  auto* japanese = world().resources().Create<engine::Sprite>("japanese");
  sprites->defaultSprite = plain;
  sprites->spriteByLanguageDict.SetKeyValue(Language::Japanese, japanese);
  // An entry that exists but holds no sprite counts as missing, so French gets the default sprite
  // too.
  sprites->spriteByLanguageDict.SetKeyValue(Language::French, {});
  EXPECT_EQ(sprites->GetSpriteForLanguage(Language::Japanese), japanese);
  EXPECT_EQ(sprites->GetSpriteForLanguage(Language::French), plain);
  // English is current and has no entry here.
  EXPECT_EQ(sprites->LocalizedSprite(), plain);
  // A null second argument is accepted and gives back the fallback passed as the third.
  EXPECT_EQ(ObjectByLanguageDictionary<engine::Sprite>::GetForLanguage(Language::Japanese, nullptr, plain), plain);

  auto clip = [&](const char* name) { return world().resources().Create<engine::AudioClip>(name, 1.0f); };
  engine::AudioClip* english = clip("english");
  engine::AudioClip* chinese = clip("chinese");
  auto* voice = world().resources().Create<LocalizedAudioClip>("voice");
  voice->clipByLanguages.SetKeyValue(Language::English, english);
  voice->clipByLanguages.SetKeyValue(Language::Chinese, chinese);
  voice->clipByLanguages.SetKeyValue(Language::German, clip("german"));
  Localization::SetCurrentLanguage(Language::Japanese);
  // Japanese has no clip, so the English one is chosen.
  EXPECT_EQ(voice->CurrentLanguageClip(), english);
  voice->CleanUpForEnglishAndChinese();
  // The cleanup drops German and adds Traditional Chinese, which then plays the Chinese clip.
  EXPECT_THAT(voice->clipByLanguages.keys, ElementsAre(Language::English, Language::Chinese, Language::ChsTraditional));
  Localization::SetCurrentLanguage(Language::ChsTraditional);
  EXPECT_EQ(voice->CurrentLanguageClip(), chinese);

  auto* korean = world().resources().Create<LocalizedAudioClip>("korean");
  engine::AudioClip* koreanClip = clip("korean");
  korean->clipByLanguages.SetKeyValue(Language::Korean, koreanClip);
  // Traditional Chinese is current here and there is no English clip either, so the first clip
  // serves.
  EXPECT_EQ(korean->CurrentLanguageClip(), koreanClip);
  // An asset with neither English nor Chinese keeps its keys; dropping Korean would leave it
  // without a clip.
  korean->CleanUpForEnglishAndChinese();
  EXPECT_THAT(korean->clipByLanguages.keys, ElementsAre(Language::Korean));
  EXPECT_EQ(LocalizedAudioClip::ToClip(nullptr), nullptr);
  auto* empty = world().resources().Create<LocalizedAudioClip>("empty");
  EXPECT_EQ(empty->CurrentLanguageClip(), nullptr);
  empty->Reset();
  EXPECT_EQ(empty->clipByLanguages.keys.size(), 6u);
}

TEST_F(LanguageComponentsTest, ThePlayerTakesTheClipOfTheLanguageWhenEnabledOnly) {
  auto* voice = world().resources().Create<LocalizedAudioClip>("voice");
  auto* japanese = world().resources().Create<engine::AudioClip>("japanese", 1.0f);
  auto* korean = world().resources().Create<engine::AudioClip>("korean", 1.0f);
  voice->clipByLanguages.SetKeyValue(Language::Japanese, japanese);
  voice->clipByLanguages.SetKeyValue(Language::Korean, korean);
  Localization::SetCurrentLanguage(Language::Japanese);
  engine::GameObject* object = Make("speaker");
  // Both components are set up before activation, because the source plays on awake and the player
  // must already know its localized clip.
  object->SetActive(false);
  auto* source = object->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(true);
  auto* player = object->AddComponent<LocalizedAudioPlayer>();
  player->localizedAudioClip = voice;
  object->SetActive(true);
  EXPECT_EQ(source->clip(), japanese);
  // The source was given no clip of its own, so it can only be playing the one the player
  // supplied.
  EXPECT_TRUE(source->isPlaying());
  // A language change alone does not swap the clip; the player looks it up again when it is next
  // enabled.
  Localization::SetCurrentLanguage(Language::Korean);
  EXPECT_EQ(source->clip(), japanese);
  player->SetEnabled(false);
  player->SetEnabled(true);
  EXPECT_EQ(source->clip(), korean);
}

}  // namespace
}  // namespace wx
