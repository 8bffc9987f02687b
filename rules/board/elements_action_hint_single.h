#pragma once
// The marker on a lone selected tile.
#include "rules/board/elements_action_hint.h"

namespace wx {

class ElementsActionHintSingle : public ElementsActionHint {
 protected:
  void UpdateHint() override;
};

}  // namespace wx
