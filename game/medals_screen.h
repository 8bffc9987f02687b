#pragma once
// The medals scene: every medal with its progress, the robes and the arenas the medals unlock,
// and for the game mode shown (versus the computer, or two players on this machine) the robe and
// the arena the player picks among the unlocked ones. Content unlocked since it was last seen
// reads as new until the screen is left.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "progression/choice_ui.h"
#include "progression/lockable_object.h"
#include "progression/medal.h"

namespace wx {

inline constexpr const char* kMedalsScene = "Medals";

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

  // "First Blood: Deal 30 damage to computer opponents. 12/30" (with " *" once unlocked).
  static std::string MedalLine(const Medal& medal);
  // The mode whose choices are shown: versus the computer or two players; switching shows the
  // other's.
  static std::string ModeLine();
  void SwitchMode();

  void Update() override;
  // Whatever was new has now been seen.
  void OnDestroy() override;
};

// The way to the medals scene from a menu: the button loads it behind the screen cover.
void OpenMedalsOnClick(engine::Button* button);

// Builds the scene into the scene being loaded.
void BuildMedalsScene();
// Registers the scene's texts and its builder under kMedalsScene.
void RegisterMedalsScene(engine::World& world);

}  // namespace wx
