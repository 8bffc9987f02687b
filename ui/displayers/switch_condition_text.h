#pragma once
// Tests the text a text displayer shows, and announces whenever the displayer's text changes
// while the condition is enabled (not on the enable itself).
#include <optional>
#include <string>

#include "engine/object.h"
#include "flow/conditions/switch_condition_string_base.h"
#include "ui/displayers/text_displayer.h"

namespace wx {

class SwitchConditionText : public SwitchConditionStringBase {
 public:
  engine::Ref<TextDisplayer> textDisplayer;

  // The displayer's name, "None" without one.
  std::string ValueName() const override { return textDisplayer ? textDisplayer->name() : "None"; }
  // The displayer's text; none without a displayer.
  std::optional<std::string> StringValue() const override;

  void OnEnable() override;
  void OnDisable() override;
  // When the condition is added or reset in the editor: the displayer on its own object, when
  // none is set.
  void Reset();

 private:
  void OnTextChanged(TextDisplayer*) { OnConditionChanged(); }

  // The displayer listened to since the last enable.
  engine::Ref<TextDisplayer> listened_;
};

}  // namespace wx
