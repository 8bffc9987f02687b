/*
 * Applies the method in force on enabling, then follows changes until disabled.
 */
#include "input/method/input_method_responder.h"

#include "input/method/input_method_detector.h"

namespace wx {

void InputMethodResponder::HandleEnabled() {
  // Read before subscribing, since the read can itself raise the event and would then reach this
  // handler twice.
  if (InputMethodDetector* detector = InputMethodDetector::Instance())
    HandleInputMethodChanged(detector->CurrentInputMethod(), InputMethod::Unkown);
  auto& changed = InputMethodDetector::InputMethodChanged();
  // Removing first keeps a repeated enable from subscribing twice.
  changed.Remove(this, &InputMethodResponder::HandleInputMethodChanged);
  changed.Add(this, &InputMethodResponder::HandleInputMethodChanged);
}

void InputMethodResponder::HandleDisabled() {
  InputMethodDetector::InputMethodChanged().Remove(this, &InputMethodResponder::HandleInputMethodChanged);
}

}  // namespace wx
