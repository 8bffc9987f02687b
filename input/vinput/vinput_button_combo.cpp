/*
 * Steps through a sequence of button names, at most one step per frame, and keeps its place in
 * currentInputIndex.
 */
#include "input/vinput/vinput_button_combo.h"

#include <cstddef>
#include <limits>

#include "input/vinput/vinput.h"

namespace wx {

int VinputButtonCombo::SequenceLength() const {
  const std::size_t count = buttonActionSequence.empty() ? buttonSequence.size() : buttonActionSequence.size();
  constexpr int kMax = std::numeric_limits<int>::max();
  // Clamped so that the count cannot turn negative in the cast.
  return count > static_cast<std::size_t>(kMax) ? kMax : static_cast<int>(count);
}

std::string VinputButtonCombo::NameAt(int index) const {
  if (index < 0 || index >= SequenceLength()) return {};
  const auto i = static_cast<std::size_t>(index);
  if (buttonActionSequence.empty()) return buttonSequence[i];
  return wx::ToString(buttonActionSequence[i].get());
}

void VinputButtonCombo::Start() { interactableController.Initialize(gameObject()); }

void VinputButtonCombo::Update() {
  const int length = SequenceLength();
  if (length == 0) return;
  if (!interactableController.IsInteractable()) {
    currentInputIndex = 0;
    return;
  }
  if (!Vinput::AnyButtonDown()) return;
  if (Vinput::GetButtonDown(playerId, NameAt(currentInputIndex))) {
    // With three buttons the index goes 0, 1, 2; the third press makes it 3, which is not below
    // the length, so the combo is complete.
    if (++currentInputIndex < length) return;
    // Reset before the event, so that handlers already see the sequence at its start.
    currentInputIndex = 0;
    onComboComplete.Invoke();
  } else {
    currentInputIndex = 0;
  }
}

}  // namespace wx
