#pragma once
// The encounter screens, pages of the menu tree below Home: the encounters page (the reputation,
// the mountain chart of past encounters, the way to the next duel, the stamps and the ladder,
// which stays hidden while the store's ladder cannot be used) and, below it, the stamp canvas
// with the tray of stamps won.
#include <functional>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/agents/agent_behaviour.h"
#include "progression/stamp.h"
#include "progression/stamp_canvas.h"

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

// Writes each point's height on the label it carries ("Height"), the present one in the points'
// colour, whenever the chart's points are made again.
class EncounterChartHeights : public engine::Behaviour {
 public:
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

// The keys' way of placing a stamp on the paper, on a rectangle over the paper (it draws nothing
// and catches no pointer): the keys start on the tray's first stamp when the page shows; a stamp
// picked from the tray shows at once in the middle of the paper
// and takes the keys' selection; the arrows move it over the paper a step at a time, Enter (or
// Space) places it where it stands, Escape puts it back in the tray. The pointer's drag goes on
// as the placer makes it. A page left with a stamp still picked puts it back.
class StampPaperKeys : public engine::Selectable, public engine::ISubmitHandler, public engine::ICancelHandler {
 public:
  // Canvas units a press of an arrow moves the stamp.
  static constexpr float kStep = 40;

  engine::Ref<StampCanvasUiPointerPlacer> placer;

  // The stamp being placed (its object under the paper); none.
  engine::GameObject* PlacingStamp() const;
  void PutBack();

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnMove(engine::AxisEventData& eventData) override;
  void OnSubmit(engine::BaseEventData& eventData) override;
  void OnCancel(engine::BaseEventData& eventData) override;

 private:
  engine::RectTransform* PaperRect() const;
  engine::Ref<engine::GameObject> shown_;
  bool selectTray_ = false;
  int pressFrame_ = -1;
};

// The glyph of a stamp's picture (the part of its sprite's name after the last '_').
std::string StampGlyph(const Stamp& stamp);

// Builds the encounters page below `parent`; `wirePlay` makes a button start the next encounter.
TreeTransitionElement* BuildEncountersPage(SceneBuilding& scene, engine::GameObject* canvas,
                                           TreeTransitionElement* parent,
                                           const std::function<void(engine::Button*)>& wirePlay);

}  // namespace wx
