/*
 * Supplies a saved number to the comparison in the base class and leaves the tracking of changes
 * to listening_, which runs from enable to disable.
 */
#include "flow/conditions/switch_condition_savable_int.h"

#include <any>

namespace wx {

SwitchConditionSavableInt::SwitchConditionSavableInt() {
  RegisterMessage("SetCompareValue", MessageHandler([](engine::Object& self, const std::any& arg) {
                    auto& condition = static_cast<SwitchConditionSavableInt&>(self);
                    // any_cast matches the exact type, so float and int are tried separately; any
                    // other argument is ignored.
                    if (const float* number = std::any_cast<float>(&arg))
                      condition.SetCompareValue(*number);
                    else if (const int* whole = std::any_cast<int>(&arg))
                      condition.SetCompareValue(*whole);
                  }));
}

void SwitchConditionSavableInt::OnEnable() {
  OnConditionChanged();
  listening_.Start(
      savableIntAsset ? savableIntAsset->Savable() : nullptr, true, [this] { OnConditionChanged(); }, this);
}

// The callback given to listening_ captures this, so the listening is ended here.
void SwitchConditionSavableInt::OnDisable() { listening_.Stop(); }

}  // namespace wx
