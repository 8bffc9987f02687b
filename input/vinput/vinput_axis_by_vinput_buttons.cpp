/*
 * Reads two virtual buttons and writes their difference as an axis: at strength 1, the negative
 * one alone gives -1.
 */
#include "input/vinput/vinput_axis_by_vinput_buttons.h"

#include "input/vinput/vinput.h"

namespace wx {

void VinputAxisByVinputButtons::Update() {
  const float positive = Vinput::GetButton(0, PositiveButtonName()) ? buttonStrength : 0.f;
  const float negative = Vinput::GetButton(0, NegativeButtonName()) ? buttonStrength : 0.f;
  Vinput::SetAxis(0, AxisName(), positive - negative, overrideValue);
}

}  // namespace wx
