#pragma once
// One tile of an element board: it carries an element, shows it on its icon and is shown or
// hidden with its object.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "engine/ui/rect_transform.h"
#include "rules/board/element_type.h"
#include "rules/board/element_type_event.h"

namespace wx {

class SpellElementButton : public engine::Behaviour {
 public:
  // Raised with the new element when it changes.
  ElementTypeEvent onElementTypeChanged;
  wx::ElementType elementType = wx::ElementType::Metal;
  // The icon, whose image shows the element.
  engine::Ref<engine::RectTransform> iconRectTransform;

  wx::ElementType ElementType() const { return elementType; }
  // An equal element changes nothing.
  void SetElementType(wx::ElementType value);
  // The tile's object is active.
  bool Visible() const;
  void SetVisible(bool value);
  // The icon's image draws with the material; none gives the normal look back. Without an icon
  // image only warns.
  void SetIconMaterial(engine::Material* material);
};

}  // namespace wx
