#pragma once
// Tests a text that scenes set through bound events.
#include <optional>
#include <string>

#include "flow/conditions/switch_condition_string_base.h"

namespace wx {

class SwitchConditionString : public SwitchConditionStringBase {
 public:
  std::string sourceString;

  SwitchConditionString();

  const std::string& SourceString() const { return sourceString; }
  // Stores and announces, also for an equal text.
  void SetSourceString(const std::string& value);

  std::string ValueName() const override { return "字符串"; }
  std::optional<std::string> StringValue() const override { return sourceString; }
};

}  // namespace wx
