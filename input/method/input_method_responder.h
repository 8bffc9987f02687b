#pragma once
// The base of components that follow the current input method: while enabled they hear every
// change, and enabling applies the method in force at once.
#include "engine/component.h"
#include "input/method/input_method.h"

namespace wx {

class InputMethodResponder : public engine::Behaviour {
 public:
  void OnEnable() override { HandleEnabled(); }
  void OnDisable() override { HandleDisabled(); }

 protected:
  virtual void HandleEnabled();
  virtual void HandleDisabled();
  virtual void HandleInputMethodChanged(InputMethod newInputMethod, InputMethod oldInputMethod) = 0;
};

}  // namespace wx
