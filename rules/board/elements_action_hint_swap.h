#pragma once
// The arrow between the two tiles of a swap: along the row, pointing from the first tile toward
// the second, or turned upright between the rows.
#include "engine/object.h"
#include "engine/transform.h"
#include "framework/numbers/bool_behaviour.h"
#include "rules/board/elements_action_hint.h"

namespace wx {

class ElementsActionHintSwap : public ElementsActionHint {
 public:
  engine::Ref<BoolBehaviour> inSameRow;
  // Mirrored (x scale -1) to point the other way.
  engine::Ref<engine::Transform> contentScaleRoot;

 protected:
  void UpdateHint() override;
};

}  // namespace wx
