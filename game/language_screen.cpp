/*
 * Registers the page's texts under one folder and builds the page from them: a title, a
 * LanguageMenu and a back button laid on one rectangle, which then becomes a page of the menu
 * tree.
 */
#include "game/language_screen.h"

#include "engine/ui/button.h"
#include "game/font_content.h"
#include "game/menu_scenes.h"
#include "localization/language_menu.h"
#include "localization/localized_text.h"
#include "ui/menu/tree_transition_element.h"
#include "ui/selection/keep_child_selectables_selected.h"

namespace wx {

namespace {

// RegisterLanguageScreenTexts stores the texts under this folder and LanguageText looks them up
// under it, so both must use the same one.
constexpr const char* kLanguageTextsFolder = "Texts/Language/";

constexpr SceneText kLanguageTexts[] = {
    {"title", "Language", "语言"},
    {"back", "Back", "返回"},
};

LocalizedText LanguageText(const char* name) { return LocalizedText(SceneTextOf(kLanguageTextsFolder, name)); }

}  // namespace

void RegisterLanguageScreenTexts(engine::Resources& resources) {
  RegisterSceneTexts(resources, kLanguageTextsFolder, kLanguageTexts);
}

TreeTransitionElement* BuildLanguagePage(SceneBuilding& scene, engine::GameObject* canvas,
                                         TreeTransitionElement* parent) {
  engine::GameObject* screen = scene.MakeRect("Language", canvas, {0, 0}, {800, 800});
  scene.MakeLabel("Title", screen, {0, 300}, LanguageText("title"));
  auto* languages = scene.MakeRect("Languages", screen, {0, 20}, {600, 440})->AddComponent<LanguageMenu>();
  languages->fontSettings = GameFontSettings();
  engine::Button* back = scene.MakeButton("Back", screen, {0, -300}, {600, 60}, LanguageText("back"));
  // The keys move through the languages, from the first, and to the way back.
  screen->AddComponent<KeepChildSelectablesSelected>();
  // The page is made before the binding below because the back button calls Back on it by name.
  TreeTransitionElement* page = MakeMenuPage(screen, parent);
  back->onClick.AddBinding(page, "Back");
  return page;
}

}  // namespace wx
