#pragma once
// Raises the text of a saved-text asset as an event that scenes bind.
#include <memory>
#include <optional>
#include <string>

#include "engine/object.h"
#include "framework/typed_events.h"
#include "persistence/values/savable_event_trigger.h"
#include "persistence/values/savable_string_asset.h"

namespace wx {

class SavableStringAssetEventTrigger : public SavableEventTrigger<std::optional<std::string>> {
 public:
  engine::Ref<SavableStringAsset> savableStringAsset;
  StringEvent onValueChange;

  // onValueChange(text); the empty text without an asset (the event carries no "no text").
  void InvokeEvent() override { onValueChange.Invoke(SavableStringAsset::ToText(savableStringAsset).value_or("")); }

 protected:
  std::shared_ptr<wx::Savable<std::optional<std::string>>> Savable() const override {
    if (!savableStringAsset) return nullptr;
    return savableStringAsset->Savable();
  }
};

}  // namespace wx
