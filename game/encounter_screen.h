#pragma once
// The encounter screens, pages of the menu tree below Home: the encounters page (the reputation,
// the mountain chart of past encounters, the way to the next duel, the stamps and the ladder,
// which stays hidden while the store's ladder cannot be used) and, below it, the stamp canvas
// with the tray of stamps won.
#include <functional>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "framework/agents/agent_behaviour.h"
#include "progression/stamp.h"

namespace engine {
class Button;
}

namespace wx {

class EncountersMountainPathPoints;
class SceneBuilding;
class TreeTransitionElement;

// "Reputation: 3" in the current language, kept up to date.
class EncounterReputationLabel : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;
  void Update() override;
};

// The chart's heights as a line of text ("0 1 2 | 3": the present after the bar), for a screen
// that cannot draw the mountain.
class EncounterChartLabel : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;
  engine::Ref<EncountersMountainPathPoints> points;
  void OnEnable() override;
  void HandlePointsUpdated(EncountersMountainPathPoints* updated);
};

// A stamp shown as its shape in its colour, with its glyph on it, tilted.
class StampLook : public AgentBehaviour<Stamp> {
 public:
  void OnEnable() override { Show(); }
  void Show();

 protected:
  void OnActorChanged(ActorType previous) override;
};

// The glyph of a stamp's picture (the part of its sprite's name after the last '_').
std::string StampGlyph(const Stamp& stamp);

// Builds the encounters page below `parent`; `wirePlay` makes a button start the next encounter.
TreeTransitionElement* BuildEncountersPage(SceneBuilding& scene, engine::GameObject* canvas,
                                           TreeTransitionElement* parent,
                                           const std::function<void(engine::Button*)>& wirePlay);

}  // namespace wx
