#include "game/rules_screen.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math/vector.h"
#include "engine/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "flow/fsm/go_fsm_controller.h"
#include "flow/fsm/go_fsm_state.h"
#include "framework/numbers/bool_behaviour.h"
#include "game/menu_scenes.h"
#include "game/rules_content.h"
#include "game/scene_building.h"
#include "localization/localized_text_displayer.h"
#include "presentation/spell_setting_info_sync.h"
#include "progression/rules_ui_controller.h"
#include "rules/board/element_info.h"
#include "rules/spells/spell_setting.h"
#include "ui/displayers/text_displayer.h"
#include "ui/menu/tree_transition_element.h"
#include "ui/selection/keep_child_selectables_selected.h"

namespace wx {

namespace {

using engine::GameObject;

constexpr const char* kRulesTextsFolder = "Texts/Rules/";
constexpr engine::Vector2 kBarButton{260, 60};
// The navigation page's table of the elements and their spells.
constexpr engine::Vector2 kRingOffset{0, -80};
constexpr float kElementColumn = -560;
constexpr float kInColumn = -200;
constexpr float kOutColumn = 200;
constexpr float kFirstElementLine = 80;
constexpr float kElementLineStep = 80;
// The goal, a paragraph between the screen's heading and the table: its lines wrap within the
// page's width and run down from its top, clear of the table's headings below.
constexpr engine::Vector2 kGoalPosition{0, 275};
constexpr engine::Vector2 kGoalSize{1300, 150};
constexpr int kGoalFontSize = 26;

constexpr SceneText kRulesTexts[] = {
    {"title", "Rules", "规则"},
    {"goal",
     "Bring your opponent's hit points to zero. In your round, spend your turns on your board, one move a turn: "
     "swap two tiles, join two like tiles into the element they generate, or cast the spell of a run of like "
     "tiles in a row. The front row casts at the opponent, the back row on yourself.",
     "把对手的生命值打到零。在你的回合里，用行动点操作你的元素盘，每个行动点一次操作：交换两个元素，把两个相同的元素合"
     "成为它们所生的元素，"
     "或用一行中相连的同种元素施放法术。前排的法术打向对手，后排的法术作用于自己。"},
    {"in_row", "Back row: on yourself", "后排：作用于自己"},
    {"out_row", "Front row: at the opponent", "前排：打向对手"},
    {"previous", "Previous", "上一页"},
    {"contents", "Contents", "目录"},
    {"next", "Next", "下一页"},
    {"close", "Close", "关闭"},
};

LocalizedText RulesText(const char* name) { return LocalizedText(SceneTextOf(kRulesTextsFolder, name)); }

// The spells a mage casts from the board, in the order of the spell table.
std::vector<SpellSetting*> GameSpells() {
  std::vector<SpellSetting*> spells;
  const SpellCaster::SpellGroupByElements groups = MageSpellGroups();
  for (const auto& [element, group] : groups.Dictionary())
    for (SpellSetting* spell : {group.spellIn.get(), group.spellOut.get()})
      if (spell) spells.push_back(spell);
  std::sort(spells.begin(), spells.end(), [](SpellSetting* a, SpellSetting* b) { return a->Index() < b->Index(); });
  return spells;
}

// The icon on the ring that opens the spell's page on this screen, named after the spell.
void MakeSpellIcon(SceneBuilding& scene, RulesUiController* rules, GameObject* ring, SpellSetting* spell,
                   engine::Vector2 position) {
  engine::Button* button = scene.MakeButton("Icon " + spell->name(), ring, position, {360, 60}, spell->title);
  GameObject* object = button->gameObject();
  auto* icon = object->AddComponent<RulesUiSpellIcon>();
  icon->SetSpellTypeBySetting(spell);
  icon->isChosen = object->AddComponent<BoolBehaviour>();
  // The screen's own pages, also where no game controller holds the screen (the home menu's).
  button->onClick.AddListener(
      [rules = engine::Ref<RulesUiController>(rules), icon = engine::Ref<RulesUiSpellIcon>(icon)] {
        if (rules && icon) rules->GotoSpellPage(icon->SpellType());
      },
      icon);
}

// The spell's page, named after the spell: its title and its description.
void MakeSpellPage(SceneBuilding& scene, GameObject* pages, SpellSetting* spell) {
  GameObject* page = scene.MakeRect("Page " + spell->name(), pages, {0, 0}, {1400, 700});
  page->AddComponent<GoFsmState>();
  scene.MakeLabel("Title", page, {0, 250}, spell->title);
  GameObject* description = scene.MakeRect("Description", page, {0, 0}, {1200, 400});
  // Written as large as the first page's goal.
  auto* text = description->AddComponent<engine::Text>();
  text->SetFontSize(kGoalFontSize);
  text->SetAlignment(engine::TextAnchor::UpperCenter);
  auto* shown = description->AddComponent<GenericTextDisplayer>();
  auto* sync = page->AddComponent<SpellSettingInfoSync>();
  sync->actor = spell;
  sync->description.AddListener(
      [shown = engine::Ref<GenericTextDisplayer>(shown)](const std::string& text) {
        if (shown) shown->SetText(text);
      },
      page);
}

}  // namespace

void RegisterRulesScreenTexts(engine::Resources& resources) {
  RegisterSceneTexts(resources, kRulesTextsFolder, kRulesTexts);
}

namespace {

struct RulesScreen {
  GameObject* screen;
  RulesUiController* rules;
  engine::Button* close;
};

// The screen with its pages and buttons, and a keeper of the selection that starts on Close.
RulesScreen MakeRulesScreen(SceneBuilding& scene, GameObject* canvas) {
  GameObject* screen = scene.MakeRect("Rules", canvas, {0, 0}, {1600, 900});
  auto* rules = screen->AddComponent<RulesUiController>();
  scene.MakeLabel("Heading", screen, {0, 400}, RulesText("title"));

  GameObject* pagesObject = scene.MakeRect("Pages", screen, {0, 0}, {1400, 700});
  auto* pages = pagesObject->AddComponent<GoFsmController>();
  rules->pageFsmController = pages;
  GameObject* navigation = scene.MakeRect("Navigation", pagesObject, {0, 0}, {1400, 700});
  navigation->AddComponent<GoFsmState>();
  GameObject* goal = scene.MakeLabel("Goal", navigation, kGoalPosition, RulesText("goal"));
  static_cast<engine::RectTransform*>(goal->transform())->SetSizeDelta(kGoalSize);
  auto* goalText = goal->GetComponent<engine::Text>();
  goalText->SetFontSize(kGoalFontSize);
  goalText->SetAlignment(engine::TextAnchor::UpperCenter);
  GameObject* ring = scene.MakeRect("Ring", navigation, kRingOffset, {600, 600});
  rules->navSpellIconsRoot = ring->transform();
  // The icons stand in a table that must keep still to be read: the ring is given no transform
  // to turn.
  // One element a line, its name and then its two spells: the back row's, cast on oneself, and
  // the front row's, cast at the opponent, under the headings of their columns.
  // The headings, in the goal's size, stand apart over their columns.
  for (auto [name, column, text] :
       {std::tuple{"In Row", kInColumn, "in_row"}, std::tuple{"Out Row", kOutColumn, "out_row"}})
    scene.MakeLabel(name, navigation, {column, kFirstElementLine + kElementLineStep}, RulesText(text))
        ->GetComponent<engine::Text>()
        ->SetFontSize(kGoalFontSize);
  int line = 0;
  const SpellCaster::SpellGroupByElements groups = MageSpellGroups();
  for (const auto& [element, group] : groups.Dictionary()) {
    const float y = kFirstElementLine - kElementLineStep * static_cast<float>(line++);
    const ElementInfo* info = ElementInfo::GetByElementType(element);
    // Each glyph of the tiles with its element's name.
    scene.MakeLabel("Element " + (info ? info->name() : std::string()), navigation, {kElementColumn, y},
                    ElementLegendText(element));
    // The icons stand on the ring, which lies at its offset on the page.
    if (group.spellIn)
      MakeSpellIcon(scene, rules, ring, group.spellIn.get(), engine::Vector2{kInColumn, y} - kRingOffset);
    if (group.spellOut)
      MakeSpellIcon(scene, rules, ring, group.spellOut.get(), engine::Vector2{kOutColumn, y} - kRingOffset);
  }
  for (SpellSetting* spell : GameSpells()) MakeSpellPage(scene, pagesObject, spell);

  GameObject* bar = scene.MakeRect("Buttons", screen, {0, -400}, {1400, 80});
  scene.MakeButton("Previous", bar, {-450, 0}, kBarButton, RulesText("previous"))
      ->onClick.AddBinding(rules, "GotoPreviousPage");
  engine::Button* contents = scene.MakeButton("Contents", bar, {-150, 0}, kBarButton, RulesText("contents"));
  contents->onClick.AddBinding(rules, "GotoNavPage");
  scene.MakeButton("Next", bar, {150, 0}, kBarButton, RulesText("next"))->onClick.AddBinding(rules, "GotoNextPage");
  engine::Button* close = scene.MakeButton("Close", bar, {450, 0}, kBarButton, RulesText("close"));
  auto* keeper = screen->AddComponent<KeepChildSelectablesSelected>();
  keeper->defaultChildSelectable = close;
  return {screen, rules, close};
}

}  // namespace

RulesUiController* BuildRulesScreen(SceneBuilding& scene, GameObject* canvas, GameObject* covered) {
  const auto [screen, rules, close] = MakeRulesScreen(scene, canvas);
  const engine::Ref<GameObject> screenRef(screen);
  const engine::Ref<GameObject> coveredRef(covered);
  rules->onGotoWhileInactive.AddListener(
      [screenRef, coveredRef] {
        if (coveredRef) coveredRef->SetActive(false);
        if (screenRef) screenRef->SetActive(true);
      },
      rules);
  close->onClick.AddListener(
      [screenRef, coveredRef] {
        if (screenRef) screenRef->SetActive(false);
        if (coveredRef) coveredRef->SetActive(true);
      },
      close);
  screen->SetActive(false);
  return rules;
}

TreeTransitionElement* BuildRulesPage(SceneBuilding& scene, GameObject* canvas, TreeTransitionElement* parent) {
  const RulesScreen built = MakeRulesScreen(scene, canvas);
  TreeTransitionElement* page = MakeMenuPage(built.screen, parent);
  built.rules->onGotoWhileInactive.AddBinding(page, "Goto");
  built.close->onClick.AddBinding(page, "Back");
  return page;
}

void OpenRules(RulesUiController* rules) {
  if (rules) rules->GotoNavPage();
}

void CloseRules(RulesUiController* rules) {
  if (!rules || !rules->gameObject()->activeInHierarchy()) return;
  engine::Transform* close = rules->transform()->Find("Buttons/Close");
  if (auto* button = close ? close->GetComponent<engine::Button>() : nullptr) button->onClick.Invoke();
}

}  // namespace wx
