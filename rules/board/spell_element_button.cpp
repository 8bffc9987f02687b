#include "rules/board/spell_element_button.h"

#include "engine/game_object.h"

namespace wx {

void SpellElementButton::SetElementType(wx::ElementType value) {
  if (value == elementType) return;
  elementType = value;
  onElementTypeChanged.Invoke(value);
}

bool SpellElementButton::Visible() const { return gameObject()->activeSelf(); }

void SpellElementButton::SetVisible(bool value) { gameObject()->SetActive(value); }

}  // namespace wx
