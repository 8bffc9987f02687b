#pragma once
// The game's medals and what they unlock: six medals earned in duels (damage dealt to the
// computer, hit points healed, a spell's power reached, a barrier kept, wins), the robes (skins)
// and arenas they unlock with the lockable lists of both, the texts of all of them in Chinese and
// English, and the duel's part: the updaters that count the medals' progress from the creatures'
// events and the hints that tell the player what a medal unlocked.
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/text.h"
#include "flow/commands/routine_command_behavior.h"
#include "progression/lockable_object.h"
#include "progression/lockable_object_agents.h"
#include "progression/medal.h"
#include "progression/medal_unlock_hint_ui.h"
#include "progression/medal_updaters.h"

namespace wx {

class SceneBuilding;

// Resource paths: the medals under kMedalsFolder by name, the robes' lockable list.
inline constexpr const char* kMedalsFolder = "Medals";
inline constexpr const char* kLockableSkinListPath = "Lockables/lockable_skins";

// The medals' names, in the order the medals screen lists them.
inline constexpr const char* kMedalNames[] = {"medal_damage_30", "medal_damage_300", "medal_heal_50",
                                              "medal_power_6",   "medal_barrier_5",  "medal_wins_3"};

// Registers the medals, the robes and their lockables, locks the arenas the medals unlock and
// switches every lockable on. After the environments (RegisterEnvContent).
void RegisterMedalContent(engine::Resources& resources);

// The registered medals, in kMedalNames order (a missing one is left out).
std::vector<Medal*> GameMedals();

// What the duel scene holds of the medals: the updaters and the unlock hints.
void AddMedalsToDuel(SceneBuilding& scene, engine::GameObject* canvas);

// At the end of a match (a creature's death): one win more for the local player's medals when a
// computer's creature dies facing a creature that a person on this machine plays, and the ending
// hints of what the match unlocked.
class MedalsAtMatchEnd : public engine::Behaviour {
 public:
  // Its medals get the wins.
  MedalsUpdaterBase wins;
  engine::Ref<MedalLockableObjectsUnlockHintUi> hints;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnKilled(CreatureStats* stats);
  std::vector<engine::Ref<CreatureStats>> followed_;
};

// The unlock hint: its text names what was unlocked under the heading its group set up; it shows
// for a few seconds and counts the hints it showed.
class MedalUnlockHintDisplay : public RoutineCommandBehavior {
 public:
  static constexpr float kShownSeconds = 2.5f;

  engine::Ref<LockableObjectAgent> agent;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::GameObject> shownObject;
  // Set by the group of the lockable being shown.
  std::string heading;
  // Every lockable shown, in order.
  std::vector<engine::Ref<LockableObject>> shown;

 protected:
  engine::Routine RoutineCommand() override;
};

}  // namespace wx
