#pragma once
// The medals page below Home: every medal with its progress, the robes and the arenas the medals unlock,
// and for the game mode shown (versus the computer, or two players on this machine) the robe and
// the arena the player picks among the unlocked ones. Content unlocked since it was last seen
// reads as new until the page is left; a locked entry, selected, says which medal unlocks it and
// how far the player is, and pressed, says that it cannot be chosen yet.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "progression/choice_ui.h"
#include "progression/lockable_object.h"
#include "progression/medal.h"

namespace wx {

class SceneBuilding;
class TreeTransitionElement;

// One entry of a row of choices: its button's text names the content, and says whether it is
// locked, new, or the one chosen.
class MedalChoiceEntry : public engine::Behaviour {
 public:
  engine::Ref<ChoiceUi> choiceUi;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Button> button;

  LockableObject* Lockable() const;
  // "Crimson Robe", with " (locked)", " (new)" or " *" (chosen) after it.
  std::string Label() const;
  void Update() override;
};

class MedalsScreen : public engine::Behaviour {
 public:
  struct MedalRow {
    engine::Ref<Medal> medal;
    engine::Ref<engine::Text> text;
  };

  std::vector<MedalRow> medalRows;
  // The screen's title, then the headings of the robes and of the arenas.
  std::vector<engine::Ref<engine::Text>> headings;
  // The robes, then the arenas.
  std::vector<engine::Ref<ChoiceUiChooserForLockableObjects>> choosers;
  std::vector<engine::Ref<MedalChoiceEntry>> entries;
  // What the entries show, seen once the screen goes.
  std::vector<engine::Ref<LockableObject>> shownLockables;
  engine::Ref<engine::Button> modeButton;
  engine::Ref<engine::Text> modeText;
  engine::Ref<engine::Button> backButton;
  // Opens the page of the mage's gestures.
  engine::Ref<engine::Button> gesturesButton;
  // Under the rows: what unlocks the selected entry while it is locked, and for a while after a
  // locked entry was pressed, that it cannot be chosen yet.
  engine::Ref<engine::Text> lockHint;

  // "First Blood: Deal 30 damage to computer opponents. 12/30" (with " *" once unlocked).
  static std::string MedalLine(const Medal& medal);
  // The mode whose choices are shown: versus the computer or two players; switching shows the
  // other's.
  static std::string ModeLine();
  void SwitchMode();
  // "Locked. The medal “First Blood” unlocks it: Deal 30 damage to computer opponents. 12/30";
  // empty for content that is not locked or has no medal.
  static std::string LockHintLine(const LockableObject& lockable);
  // The line said for a while when a locked entry is pressed.
  static std::string LockedPressLine(const LockableObject& lockable);
  // A press on the entry: a locked one is told as such instead of being chosen.
  void HandleEntryPressed(MedalChoiceEntry& entry);

  void Update() override;
  // Once the page has been shown, whatever was new has been seen when it goes.
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void MarkSeen();
  // The entry the keys are on; none.
  MedalChoiceEntry* SelectedEntry() const;
  // The first row's chosen entry, else its first.
  engine::Button* FirstRowEntry() const;
  bool shown_ = false;
  std::string pressedLine_;
  float pressedLineUntil_ = 0;
};

// The medals page below the parent page, opened by the button (which Back selects again); the
// choices shown are those of versus the computer unless two players was the mode.
TreeTransitionElement* AddMedalsPage(SceneBuilding& scene, engine::GameObject* canvas, TreeTransitionElement* parent,
                                     engine::Button* opener);
// Registers the page's texts.
void RegisterMedalsPageTexts(engine::Resources& resources);

}  // namespace wx
