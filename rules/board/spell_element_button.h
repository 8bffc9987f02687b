#pragma once
// One tile of an element board: it carries an element and is shown or hidden with its object.
#include "engine/component.h"
#include "rules/board/element_type.h"
#include "rules/board/element_type_event.h"

namespace wx {

class SpellElementButton : public engine::Behaviour {
 public:
  // Raised with the new element when it changes.
  ElementTypeEvent onElementTypeChanged;
  wx::ElementType elementType = wx::ElementType::Metal;

  wx::ElementType ElementType() const { return elementType; }
  // An equal element changes nothing.
  void SetElementType(wx::ElementType value);
  // The tile's object is active.
  bool Visible() const;
  void SetVisible(bool value);
};

}  // namespace wx
