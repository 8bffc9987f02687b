#include "game/language_screen.h"

#include <string>

#include "engine/object.h"
#include "engine/ui/button.h"
#include "game/font_content.h"
#include "localization/language_menu.h"
#include "localization/localized_text.h"
#include "ui/selection/keep_child_selectables_selected.h"

namespace wx {

namespace {

constexpr const char* kLanguageTextsFolder = "Texts/Language/";

constexpr SceneText kLanguageTexts[] = {
    {"language", "Language", "语言"},
    {"back", "Back", "返回"},
};

LocalizedText LanguageText(const char* name) { return LocalizedText(SceneTextOf(kLanguageTextsFolder, name)); }

// Shows one object in place of the other.
void SwitchOnClick(engine::Button* button, engine::GameObject* hide, engine::GameObject* show) {
  button->onClick.AddListener(
      [hide = engine::Ref<engine::GameObject>(hide), show = engine::Ref<engine::GameObject>(show)] {
        if (hide) hide->SetActive(false);
        if (show) show->SetActive(true);
      },
      button);
}

}  // namespace

void RegisterLanguageScreenTexts(engine::Resources& resources) {
  RegisterSceneTexts(resources, kLanguageTextsFolder, kLanguageTexts);
}

engine::Button* BuildLanguageScreen(SceneBuilding& scene, engine::GameObject* canvas, engine::GameObject* covered,
                                    engine::Vector2 position, engine::Vector2 size) {
  engine::Button* opener = scene.MakeButton("Language", covered, position, size, LanguageText("language"));
  engine::GameObject* screen = scene.MakeRect("Language", canvas, {0, 0}, {800, 800});
  scene.MakeLabel("Title", screen, {0, 300}, LanguageText("language"));
  auto* languages = scene.MakeRect("Languages", screen, {0, 20}, {600, 440})->AddComponent<LanguageMenu>();
  languages->fontSettings = GameFontSettings();
  engine::Button* back = scene.MakeButton("Back", screen, {0, -300}, {600, 60}, LanguageText("back"));
  // The keys move through the languages, from the first, and the way back.
  screen->AddComponent<KeepChildSelectablesSelected>();
  SwitchOnClick(opener, covered, screen);
  SwitchOnClick(back, screen, covered);
  screen->SetActive(false);
  return opener;
}

}  // namespace wx
