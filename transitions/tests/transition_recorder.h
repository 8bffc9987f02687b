#pragma once
// Test helpers: a recorder of a manager's six events, and a manager whose animated moves end
// only when the test says so (as a tweening manager's would).
#include <string>
#include <vector>

#include "engine/enum_names.h"
#include "engine/game_object.h"
#include "transitions/transition_manager.h"

namespace wx::testing {

using StateTypes = TransitionManager::StateTypes;

// Each event as "InTriggered False Out" (event, isInstant, prevStateType); `seen` holds what the
// manager looked like at that moment: "TransitionIn on" (state, object active or "off").
struct TransitionRecorder {
  std::vector<std::string> events;
  std::vector<std::string> seen;

  void Listen(TransitionManager& m) {
    Hook(m.TransitionInTriggered, "InTriggered");
    Hook(m.TransitionInStarted, "InStarted");
    Hook(m.TransitionInCompleted, "InCompleted");
    Hook(m.TransitionOutTriggered, "OutTriggered");
    Hook(m.TransitionOutStarted, "OutStarted");
    Hook(m.TransitionOutCompleted, "OutCompleted");
  }
  void Clear() {
    events.clear();
    seen.clear();
  }

 private:
  void Hook(TransitionManager::TransitionEvent& event, std::string name) {
    event.Add([this, name](TransitionManager* source, bool instant, StateTypes prev) {
      events.push_back(name + (instant ? " True " : " False ") + engine::EnumToString(prev));
      seen.push_back(engine::EnumToString(source->State()) + (source->gameObject()->activeSelf() ? " on" : " off"));
    });
  }
};

// Instant moves complete at once; the others wait for Finish().
class ManualTransitionManager : public TransitionManager {
 public:
  std::vector<std::string> moves;  // "in", "in instant", "out", ...
  void Finish() {
    if (State() == StateTypes::TransitionIn) TransitionInComplete(false);
    if (State() == StateTypes::TransitionOut) TransitionOutComplete(false);
  }

 protected:
  void DoTransitionIn(bool instant, StateTypes) override {
    moves.push_back(instant ? "in instant" : "in");
    if (instant) TransitionInComplete(true);
  }
  void DoTransitionOut(bool instant, StateTypes) override {
    moves.push_back(instant ? "out instant" : "out");
    if (instant) TransitionOutComplete(true);
  }
};

// A manager of type M on a new object of the world; `setup` runs before it wakes. With `wake`
// false its object stays inactive and the manager unwoken, in state Unkown.
template <class M, class Setup>
M* AddManager(engine::World& world, const char* name, Setup setup, bool wake = true) {
  engine::GameObject* go = world.CreateGameObject(name);
  go->SetActive(false);
  M* manager = go->AddComponent<M>();
  setup(*manager);
  if (wake) go->SetActive(true);
  return manager;
}

}  // namespace wx::testing
