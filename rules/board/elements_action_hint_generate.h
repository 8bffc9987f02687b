#pragma once
// The arrow of a generation, from the first tile toward the second, with the element the two
// would make; two waypoints mark the tiles for presentation.
#include "engine/object.h"
#include "engine/transform.h"
#include "framework/numbers/bool_behaviour.h"
#include "rules/board/element_type_event.h"
#include "rules/board/elements_action_hint.h"

namespace wx {

class ElementsActionHintGenerate : public ElementsActionHint {
 public:
  engine::Ref<BoolBehaviour> inSameRow;
  // Raised every frame while the hint holds.
  ElementTypeEvent onGeneratedElementTypeChanged;
  engine::Ref<engine::Transform> sourceWaypoint;
  engine::Ref<engine::Transform> destWaypoint;

 protected:
  void UpdateHint() override;
};

}  // namespace wx
