#pragma once
// Keeps a touched control from looking selected: while the player uses touch, the selectable on
// its object shows its selected state as its normal one (the normal trigger, the normal colour, or
// no selected sprite) and its select sound is muted; back on another method the saved selected
// look returns. A SelectOnPointerEnter beside it lets go of the selection on exit under the mouse
// and touch. It adapts when enabled and on every change of the input method.
#include <string>

#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "input/method/input_method.h"

namespace wx {

class SelectableAdaptToPointerInteraction : public engine::Behaviour {
 public:
  // The selected look of the kind in use when it first adapted, saved once in its life.
  bool hasSavedDefaultSelectedState = false;
  std::string defaultSelectedTrigger;
  engine::Color defaultSelectedColor{0, 0, 0, 0};
  engine::Ref<engine::Sprite> defaultSelectedSprite;

  // Nothing without a selectable on its object or without an input-method detector.
  void AdaptToCurrentInputMethod();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleInputMethodChanged(InputMethod newMethod, InputMethod oldMethod);
};

}  // namespace wx
