#pragma once
// Shows the mouse cursor only while the input method uses a pointer (keyboard and mouse, mouse,
// touch); hides it for pads, the keyboard alone and an unknown method.
#include "input/method/input_method_responder.h"

namespace wx {

class HideCursorByInputMethod : public InputMethodResponder {
 protected:
  void HandleInputMethodChanged(InputMethod newInputMethod, InputMethod oldInputMethod) override;
  // The cursor comes back when the component is disabled.
  void HandleDisabled() override;
};

}  // namespace wx
