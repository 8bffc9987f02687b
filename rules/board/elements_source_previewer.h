#pragma once
// Shows a creature's coming elements on a short row of display tiles (the first shows what the
// next new tile will carry), tells presentation whether the selection will draw on them, and
// announces every element the source hands out while a match is playing. An agent of the
// creature's element source, on the creature's interface.
#include <vector>

#include "engine/object.h"
#include "framework/agents/agent_behaviour.h"
#include "framework/numbers/bool_behaviour.h"
#include "rules/board/element_type.h"
#include "rules/board/element_type_event.h"
#include "rules/board/elements_source.h"

namespace wx {

class Creature;
class ElementsBoard;
class SpellElementButton;

class ElementsSourcePreviewer : public AgentBehaviour<ElementsSource> {
 public:
  // Entry n (from 0) shows future element n + 1.
  std::vector<engine::Ref<SpellElementButton>> futureElementButtons;
  // Set while the board's selection is two or more tiles of one element: a generation or a cast,
  // which both take new tiles from the source.
  engine::Ref<BoolBehaviour> activeOperationUsePreview;
  ElementTypeEvent onSourcePoppedWhilePlaying;
  // The board whose selection is watched.
  engine::Ref<ElementsBoard> board;

  // The first display tile; none without any.
  SpellElementButton* NextPreviewElementButton() const;
  // The creature's source and the board of its interface (none for a creature without one);
  // both none without a creature.
  void SetElementsSourceByCreature(Creature* creature);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  void OnActorChanged(ActorType prevActor) override;

 private:
  void HandleElementPopped(ElementsSource* source, ElementType element);
};

}  // namespace wx
