/*
 * Turns numbers arriving by message or call into writes on the asset, and the asset's value into
 * two events. The float and number overloads of SetValue end in the int one: a number is read as a
 * float, and a float is made whole first.
 */
#include "persistence/values/savable_int_asset_event_trigger.h"

#include <any>

#include "engine/math/mathf.h"

namespace wx {

SavableIntAssetEventTrigger::SavableIntAssetEventTrigger() {
  RegisterMessage("NegateAsBool", &SavableIntAssetEventTrigger::NegateAsBool);
  RegisterMessage("SetValue", MessageHandler([](engine::Object& self, const std::any& arg) {
                    auto& trigger = static_cast<SavableIntAssetEventTrigger&>(self);
                    // any_cast matches the exact type only, so an argument of another type, such
                    // as a double, passes all three tests and changes nothing.
                    if (const int* whole = std::any_cast<int>(&arg))
                      trigger.SetValue(*whole);
                    else if (const float* number = std::any_cast<float>(&arg))
                      trigger.SetValue(*number);
                    else if (const auto* ref = std::any_cast<engine::Ref<NumberBehaviour>>(&arg))
                      trigger.SetValue(*ref);
                  }));
}

std::shared_ptr<Savable<int>> SavableIntAssetEventTrigger::Savable() const {
  if (!savableIntAsset) return nullptr;
  return savableIntAsset->Savable();
}

void SavableIntAssetEventTrigger::InvokeEvent() {
  // Read once, so both events report the same number even if a handler of the first changes the
  // asset.
  const int value = SavableIntAsset::ToInt(savableIntAsset);
  onValueChange.Invoke(value);
  onValueAsBoolChange.Invoke(value > 0);
}

void SavableIntAssetEventTrigger::NegateAsBool() {
  if (savableIntAsset) savableIntAsset->NegateAsBool();
}

void SavableIntAssetEventTrigger::SetValue(int value) { SavableIntAsset::Set(savableIntAsset, value); }

void SavableIntAssetEventTrigger::SetValue(float value) { SetValue(engine::Mathf::ToIntSaturating(value)); }

void SavableIntAssetEventTrigger::SetValue(const engine::Ref<NumberBehaviour>& number) {
  if (number) SetValue(number->ValueAsFloat());
}

}  // namespace wx
