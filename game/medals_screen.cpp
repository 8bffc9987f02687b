/*
 * Builds the medals page once and then rewrites its texts from live state on each Update.
 * AddMedalsPage lays the rows out from top to bottom, fills a MedalsScreen with references to what
 * it made and hooks the page into the menu tree. A press on an entry goes through
 * HandleEntryPressed, which either chooses the content or stores a refusal line that Update shows
 * for a while. The game mode in GameContext is shared state: it decides the mode line, and
 * changing it makes the choosers refresh. The texts and the medal content have to be registered
 * before the page is built.
 */
#include "game/medals_screen.h"

#include <algorithm>
#include <string>

#include "duel/game_context.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/numbers/bool_behaviour.h"
#include "game/env_content.h"
#include "game/gestures_content.h"
#include "game/medal_content.h"
#include "game/menu_scenes.h"
#include "game/scene_building.h"
#include "localization/localized_text.h"
#include "progression/lockable_object_agents.h"
#include "progression/lockable_object_list.h"
#include "ui/buttons/button_extended.h"
#include "ui/menu/tree_transition_element.h"
#include "ui/selection/keep_child_selectables_selected.h"

namespace wx {

namespace {

using engine::GameObject;

constexpr const char* kTextsFolder = "Texts/Medals Screen/";
// Name, English, Chinese. Format arguments go in by position, so a placeholder number must mean
// the same thing in both languages.
constexpr SceneText kTexts[] = {
    {"title", "Medals", "勋章"},
    {"skins", "Robes", "法袍"},
    {"arenas", "Arenas", "场地"},
    {"mode_ai_vs", "Choices for: versus the computer", "选择用于：对战电脑"},
    {"mode_local_vs", "Choices for: two players on this machine", "选择用于：本机双人"},
    {"locked", "locked", "未解锁"},
    {"lock_hint", "Locked. The medal “{0}” unlocks it: {1} {2}/{3}", "未解锁。勋章「{0}」可解锁：{1}{2}/{3}"},
    {"locked_press", "{0} cannot be chosen yet: earn “{1}” first ({2}/{3}).",
     "{0}还不能选择：请先获得「{1}」（{2}/{3}）。"},
    {"new", "new", "新"},
    {"back", "Back", "返回"},
    {"gestures", "Gestures", "姿态"},
};

// Looks the text up afresh on each call; the name must be one from kTexts.
std::string TextOf(const char* name) { return LocalizedText(SceneTextOf(kTextsFolder, name)).ToString(); }

// Where the rows stand, from the top of the screen.
constexpr float kMedalsTop = 400;
constexpr float kRowHeight = 56;
// Wide enough for the longest entry with its lock mark ("Sandstorm Canyon (locked)") on one line.
constexpr engine::Vector2 kEntrySize{360, 50};
constexpr int kEntriesPerLine = 5;
constexpr float kLockHintY = -420;
// How long the line about a locked entry that was pressed stays.
constexpr float kLockedPressSeconds = 3;

// The first text of the content (a skin's or an arena's title).
std::string TitleOf(const LockableObject& lockable) {
  // A null lockedObject also fails the cast, so it ends at the fallback below, like content
  // without texts or with a null first one.
  if (auto* source = dynamic_cast<ILocalizedTextsSource*>(lockable.lockedObject.get()))
    if (std::vector<LocalizedText*> texts = source->GetAllLocalizedTexts(); !texts.empty() && texts.front())
      return texts.front()->ToString();
  return lockable.name();
}

// Centred text that lets presses through to whatever lies behind it; MakeTextButton turns that
// back on for its own text.
engine::Text* MakeText(SceneBuilding& scene, const std::string& name, GameObject* parent, engine::Vector2 position,
                       engine::Vector2 size) {
  auto* text = scene.MakeRect(name, parent, position, size)->AddComponent<engine::Text>();
  text->SetFontSize(26);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);
  return text;
}

// A button whose text the screen writes.
engine::Button* MakeTextButton(SceneBuilding& scene, const std::string& name, GameObject* parent,
                               engine::Vector2 position, engine::Vector2 size, engine::Text*& text) {
  // The text starts out empty and is handed back through the reference, so the caller must keep it
  // somewhere that gets written.
  GameObject* object = scene.MakeRect(name, parent, position, size);
  auto* button = object->AddComponent<engine::Button>();
  object->AddComponent<ButtonExtended>();
  text = MakeText(scene, "Text", object, {0, 0}, size);
  // The text fills the button and takes its presses.
  text->SetRaycastTarget(true);
  return button;
}

// One row of entries per lockable of the list, choosing into the saver (choice index 0).
ChoiceUiChooserForLockableObjects* AddChooser(SceneBuilding& scene, MedalsScreen& screen, GameObject* canvas,
                                              const std::string& name, const char* listPath, const char* saverPath,
                                              float top) {
  engine::Resources& resources = engine::World::Current().resources();
  GameObject* row = scene.MakeRect(name, canvas, {0, top}, {1900, 200});
  auto* chooser = row->AddComponent<ChoiceUiChooserForLockableObjects>();
  chooser->choiceSaver = resources.Load<ChoiceByGameModeSaver>(saverPath);
  const auto* list = resources.Load<LockableObjectList>(listPath);
  // A list that does not load counts as empty: the row and its chooser are still made, with no
  // entries.
  const int count = list ? static_cast<int>(list->lockableObjects.size()) : 0;
  for (int i = 0; i < count; ++i) {
    LockableObject* lockable = list->lockableObjects[static_cast<std::size_t>(i)].get();
    // Columns are centred on the row, 370 apart: x runs -740, -370, 0, 370, 740. Integer division
    // gives the line, so entry 7 lands in column 2 of the second line, at x 0 and y -56. An
    // unfilled last line starts at the left and is not centred.
    const float x = (static_cast<float>(i % kEntriesPerLine) - (kEntriesPerLine - 1) / 2.f) * (kEntrySize.x + 10);
    const float y = -static_cast<float>(i / kEntriesPerLine) * kRowHeight;
    engine::Text* text = nullptr;
    engine::Button* button =
        MakeTextButton(scene, lockable ? lockable->name() : "entry", row, {x, y}, kEntrySize, text);
    GameObject* object = button->gameObject();
    object->AddComponent<LockableObjectInfoSync>()->actor = lockable;
    auto* choiceUi = object->AddComponent<ChoiceUi>();
    choiceUi->isFocused = object->AddComponent<BoolBehaviour>();
    choiceUi->isChosen = object->AddComponent<BoolBehaviour>();
    auto* entry = object->AddComponent<MedalChoiceEntry>();
    entry->choiceUi = choiceUi;
    entry->text = text;
    entry->button = button;
    // Both rows put their entries into this one vector; FirstRowEntry tells them apart by their
    // parent object. A null lockable is added below as well, and MarkSeen skips it.
    screen.entries.emplace_back(entry);
    screen.shownLockables.emplace_back(lockable);
    // The listener holds Refs and checks both before use, so a press does nothing once the screen
    // or the entry is gone.
    button->onClick.AddListener(
        [screen = engine::Ref<MedalsScreen>(&screen), entry = engine::Ref<MedalChoiceEntry>(entry)] {
          if (screen && entry) screen->HandleEntryPressed(*entry);
        },
        entry);
  }
  // The order of the AddChooser calls matters: FirstRowEntry takes the front chooser as the row
  // right below the mode button.
  screen.choosers.emplace_back(chooser);
  return chooser;
}

}  // namespace

// --- an entry ------------------------------------------------------------------------------

LockableObject* MedalChoiceEntry::Lockable() const {
  return ChoiceUiChooserForLockableObjects::TryGetLockableObjectFromChoiceUi(choiceUi.get());
}

// The state and the choice are marked independently, so new content that is also chosen reads
// "Crimson Robe (new) *". An entry without a lockable has an empty label.
std::string MedalChoiceEntry::Label() const {
  const LockableObject* lockable = Lockable();
  if (!lockable) return {};
  std::string label = TitleOf(*lockable);
  switch (lockable->State()) {
    case LockableObject::LockState::Locked:
      label += " (" + TextOf("locked") + ")";
      break;
    case LockableObject::LockState::NewlyUnlocked:
      label += " (" + TextOf("new") + ")";
      break;
    case LockableObject::LockState::Unlocked:
      break;
  }
  if (choiceUi && choiceUi->IsChosen()) label += " *";
  return label;
}

// Rewriting the label each frame lets a changed lock state or choice show up without the entry
// being notified.
void MedalChoiceEntry::Update() {
  if (text) text->SetText(Label());
}

// --- the screen ----------------------------------------------------------------------------

std::string MedalsScreen::MedalLine(const Medal& medal) {
  std::string line = engine::Format("{0}: {1} {2}/{3}", medal.title.ToString(), medal.detail.ToString(),
                                    medal.ProgressPoints(), medal.MaxProgressPoints());
  // Here the star means that the medal is earned, while in an entry's label it means chosen.
  if (medal.IsUnlocked()) line += " *";
  return line;
}

std::string MedalsScreen::ModeLine() {
  // Any mode other than LocalVs reads as versus the computer.
  return TextOf(GameContext::GameMode() == GameMode::LocalVs ? "mode_local_vs" : "mode_ai_vs");
}

std::string MedalsScreen::LockHintLine(const LockableObject& lockable) {
  const Medal* medal = lockable.lockMedal.get();
  if (!medal || lockable.IsUnlocked()) return {};
  return engine::Format(TextOf("lock_hint"), medal->title.ToString(), medal->detail.ToString(), medal->ProgressPoints(),
                        medal->MaxProgressPoints());
}

std::string MedalsScreen::LockedPressLine(const LockableObject& lockable) {
  const Medal* medal = lockable.lockMedal.get();
  // An empty result counts as no line in pressedLine_, so Update falls back to the selection's
  // hint.
  if (!medal) return {};
  return engine::Format(TextOf("locked_press"), TitleOf(lockable), medal->title.ToString(), medal->ProgressPoints(),
                        medal->MaxProgressPoints());
}

void MedalsScreen::HandleEntryPressed(MedalChoiceEntry& entry) {
  LockableObject* lockable = entry.Lockable();
  if (lockable && !lockable->IsUnlocked()) {
    pressedLine_ = LockedPressLine(*lockable);
    // Unscaled time keeps the line's duration the same when game time is slowed or stopped. A
    // press at 10 s shows until 13 s, and another locked press starts the three seconds again.
    pressedLineUntil_ = engine::Time().unscaledTime() + kLockedPressSeconds;
    return;
  }
  // A successful choice removes a refusal still on show at once, instead of letting it run out.
  pressedLine_.clear();
  if (entry.choiceUi) entry.choiceUi->SetAsChosen();
}

engine::Button* MedalsScreen::FirstRowEntry() const {
  const ChoiceUiChooserForLockableObjects* row = choosers.empty() ? nullptr : choosers.front().get();
  engine::Button* first = nullptr;
  for (const engine::Ref<MedalChoiceEntry>& entry : entries) {
    // AddChooser makes each entry a direct child of its chooser's row, so comparing parents keeps
    // only the first row's entries. With no chooser at all nothing matches and the result is null.
    if (!entry || !row || entry->transform()->parent() != row->transform()) continue;
    if (entry->choiceUi && entry->choiceUi->IsChosen()) return entry->button.get();
    if (!first) first = entry->button.get();
  }
  return first;
}

MedalChoiceEntry* MedalsScreen::SelectedEntry() const {
  engine::EventSystem* events = engine::EventSystem::current();
  const GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  // The entry component sits on the same object as its button, which is what the event system
  // reports as selected. With nothing selected no entry matches.
  for (const engine::Ref<MedalChoiceEntry>& entry : entries)
    if (entry && entry->gameObject() == selected) return entry.get();
  return nullptr;
}

void MedalsScreen::SwitchMode() {
  // The mode is set before the choosers refresh, because their saver keeps choices by game mode.
  // The change is global and stays after the page is left.
  GameContext::SetGameMode(GameContext::GameMode() == GameMode::LocalVs ? GameMode::AiVs : GameMode::LocalVs);
  for (const engine::Ref<ChoiceUiChooserForLockableObjects>& chooser : choosers)
    if (chooser) chooser->UpdateChosenUi();
}

void MedalsScreen::Update() {
  // Records that the page has really run; without it, a page torn down before its first Update
  // would clear the new marks unseen.
  shown_ = true;
  for (const MedalRow& row : medalRows)
    if (row.medal && row.text) row.text->SetText(MedalLine(*row.medal));
  if (modeText) modeText->SetText(ModeLine());
  // Down from the mode goes to the robes (the chosen one), which the automatic way would skip for
  // the arenas' line straight below.
  if (modeButton) {
    // Rebuilt each frame because the chosen robe, and with it the target of Down, can change while
    // the page is open.
    engine::Navigation navigation;
    navigation.mode = engine::Navigation::Mode::Explicit;
    navigation.selectOnDown = FirstRowEntry();
    modeButton->SetNavigation(navigation);
  }
  if (lockHint) {
    // Expiry is checked before the text is picked, so the selection's hint returns in the same
    // frame. A pressed line wins over the hint, and with neither the text is emptied.
    if (!pressedLine_.empty() && engine::Time().unscaledTime() >= pressedLineUntil_) pressedLine_.clear();
    const MedalChoiceEntry* selected = SelectedEntry();
    const LockableObject* lockable = selected ? selected->Lockable() : nullptr;
    lockHint->SetText(!pressedLine_.empty() ? pressedLine_ : lockable ? LockHintLine(*lockable) : std::string());
  }
}

void MedalsScreen::MarkSeen() {
  if (!shown_) return;
  // Clearing the flag makes a disable followed by a destroy mark only once, and a page opened
  // again must update before it counts as seen.
  shown_ = false;
  for (const engine::Ref<LockableObject>& lockable : shownLockables)
    if (lockable) lockable->SetNotNew();
}

void MedalsScreen::OnDisable() { MarkSeen(); }
void MedalsScreen::OnDestroy() { MarkSeen(); }

TreeTransitionElement* AddMedalsPage(SceneBuilding& scene, GameObject* canvas, TreeTransitionElement* parent,
                                     engine::Button* opener) {
  GameObject* root = scene.MakeRect("Medals", canvas, {0, 0}, {1920, 1080});
  // The keys move through the page, from the mode's button.
  auto* keeper = root->AddComponent<KeepChildSelectablesSelected>();
  auto* screen = root->AddComponent<MedalsScreen>();
  const auto heading = [&](const std::string& name, float y, const char* text) {
    GameObject* label = scene.MakeLabel(name, root, {0, y}, LocalizedText(SceneTextOf(kTextsFolder, text)));
    screen->headings.emplace_back(label->GetComponent<engine::Text>());
  };
  heading("Title", 480, "title");
  // The y position moves down as rows are added. Six medals stand at 400 to 120 and leave top at
  // 64, which puts the mode button at 54; a missing medal moves everything down to the arenas up
  // by 56.
  float top = kMedalsTop;
  for (Medal* medal : GameMedals()) {
    screen->medalRows.push_back({medal, MakeText(scene, medal->name(), root, {0, top}, {1800, 50})});
    top -= kRowHeight;
  }
  // MakeTextButton fills a raw pointer, while the screen keeps a Ref, hence the local.
  engine::Text* modeText = nullptr;
  screen->modeButton = MakeTextButton(scene, "Mode", root, {0, top - 10}, {900, 50}, modeText);
  screen->modeText = modeText;
  screen->modeButton->onClick.AddListener(
      [screen = engine::Ref<MedalsScreen>(screen)] {
        if (screen) screen->SwitchMode();
      },
      screen);
  // With six medals this goes from 64 to -12 for the robes' heading, and their entries start at
  // -68.
  top -= kRowHeight + 20;
  heading("Robes", top, "skins");
  AddChooser(scene, *screen, root, "Robe Choices", kLockableSkinListPath, kSkinChoiceSaverPath, top - kRowHeight);
  // Leaves room for one line of robes: the arenas' heading comes at -134, while a sixth robe would
  // stand at -124. The arenas' lines then follow at -190 and -246.
  top -= 2 * kRowHeight + 10;
  heading("Arenas", top, "arenas");
  AddChooser(scene, *screen, root, "Arena Choices", kLockableEnvListPath, kEnvChoiceSaverPath, top - kRowHeight);
  // Above the way back, below the arenas' two lines.
  screen->lockHint = MakeText(scene, "Lock Hint", root, {0, kLockHintY}, {1800, 50});
  screen->backButton =
      scene.MakeButton("Back", root, {0, -500}, {300, 50}, LocalizedText(SceneTextOf(kTextsFolder, "back")));
  // The keeper must already be on the root when MakeMenuPage runs, since that looks it up there to
  // give it the page's transition.
  keeper->defaultChildSelectable = screen->modeButton.get();

  TreeTransitionElement* page = MakeMenuPage(root, parent);
  // The mage's gestures, chosen on a page below this one (beside Back, under the lock hint).
  engine::Button* gestures =
      scene.MakeButton("Gestures", root, {-340, -500}, {300, 50}, LocalizedText(SceneTextOf(kTextsFolder, "gestures")));
  // The gestures page takes this page as its parent, so it can only be added once MakeMenuPage has
  // returned.
  AddGesturesPage(scene, canvas, page, gestures);
  screen->gesturesButton = gestures;
  // The versus modes read the choices; from another mode the page shows versus the computer's.
  opener->onClick.AddListener([] {
    const GameMode mode = GameContext::GameMode();
    // Coming from Story, for example, the mode becomes AiVs. Home's play entries set their own
    // mode before loading, so this does not carry over into them.
    if (mode != GameMode::AiVs && mode != GameMode::LocalVs) GameContext::SetGameMode(GameMode::AiVs);
  });
  // Opening the page selects the mode button, the same one the keeper falls back to.
  LinkMenuPage(page, opener, screen->backButton.get(), screen->modeButton->gameObject());
  return page;
}

// Has to run before AddMedalsPage, whose headings and buttons look their texts up by this folder
// and name.
void RegisterMedalsPageTexts(engine::Resources& resources) { RegisterSceneTexts(resources, kTextsFolder, kTexts); }

}  // namespace wx
