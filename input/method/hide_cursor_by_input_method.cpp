/*
 * Sets the cursor's visibility at each change of input method; on disabling, the base class goes
 * first, so showing the cursor is the last word.
 */
#include "input/method/hide_cursor_by_input_method.h"

#include "engine/world.h"

namespace wx {

void HideCursorByInputMethod::HandleInputMethodChanged(InputMethod newInputMethod, InputMethod) {
  world().input().SetCursorVisible(InputMethodHasFeature(newInputMethod, InputMethodFeature::UsePointer));
}

void HideCursorByInputMethod::HandleDisabled() {
  InputMethodResponder::HandleDisabled();
  world().input().SetCursorVisible(true);
}

}  // namespace wx
