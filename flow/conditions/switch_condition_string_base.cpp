/*
 * Tests a text supplied by the derived class in one of three ways and applies negateResult last.
 * The text is fetched anew through StringValue for each test, so a derived class has to announce
 * its own changes. The compare texts can be replaced by message through SetCompareStringAt, and
 * OnBeforeWrite drops them when the method has no use for them.
 */
#include "flow/conditions/switch_condition_string_base.h"

#include <algorithm>

#include "engine/log.h"
#include "flow/conditions/condition_text.h"

namespace wx {

SwitchConditionStringBase::SwitchConditionStringBase() {
  RegisterMessage("SetCompareString0", &SwitchConditionStringBase::SetCompareString0);
  RegisterMessage("SetCompareString1", &SwitchConditionStringBase::SetCompareString1);
}

bool SwitchConditionStringBase::StringsEquals(const std::optional<std::string>& valueString,
                                              std::string_view compareString) {
  // A missing value and an empty one count as the same text here, while a compare text such as "a"
  // needs a value that is present.
  if (compareString.empty()) return !valueString || valueString->empty();
  return valueString && *valueString == compareString;
}

void SwitchConditionStringBase::SetCompareStringAt(int index, const std::string& value) {
  if (index < 0) return;
  // Index 1023 is the last one accepted; 1024 is logged and leaves the list as it was.
  if (index >= kMaxCompareStrings) {
    engine::Log::WarningFormat(this, "Cannot set compare string {0}: at most {1} are kept", index, kMaxCompareStrings);
    return;
  }
  const size_t size = static_cast<size_t>(index) + 1;
  // With one entry, setting index 3 grows the list to four, and entries 1 and 2 become empty
  // texts. Equals lets such fillers match an empty value, whereas Contains skips them.
  if (compareStrings.size() < size) compareStrings.resize(size);
  if (compareStrings[index] == value) return;
  compareStrings[index] = value;
  OnConditionChanged();
}

bool SwitchConditionStringBase::RawTest() const {
  switch (compareMethod) {
    case CompareMethod::IsNullOrEmpty: {
      const std::optional<std::string> value = StringValue();
      return !value || value->empty();
    }
    case CompareMethod::Equals: {
      const std::optional<std::string> value = StringValue();
      return std::any_of(compareStrings.begin(), compareStrings.end(),
                         [&](const std::string& entry) { return StringsEquals(value, entry); });
    }
    case CompareMethod::Contains: {
      const std::optional<std::string> value = StringValue();
      if (!value) return false;
      return std::any_of(compareStrings.begin(), compareStrings.end(), [&](const std::string& entry) {
        // Searching for an empty text succeeds at position 0, so without this check an empty entry
        // would be contained in every value.
        return !entry.empty() && value->find(entry) != std::string::npos;
      });
    }
  }
  return false;
}

// The inversion also covers a missing value: Contains is false for it, so the negated condition
// holds.
bool SwitchConditionStringBase::HasMetCondition() const { return RawTest() != negateResult; }

std::string SwitchConditionStringBase::ConditionDescription() const {
  switch (compareMethod) {
    case CompareMethod::IsNullOrEmpty:
      return ValueName() + " " + (negateResult ? "非" : "为") + "空";
    case CompareMethod::Equals:
    case CompareMethod::Contains:
      return ValueName() + " " + (negateResult ? "不" : "") +
             (compareMethod == CompareMethod::Contains ? "包含: " : "等于: ") +
             condition_text::Join(compareStrings, " 或 ");
  }
  return {};
}

void SwitchConditionStringBase::OnBeforeWrite() {
  // IsNullOrEmpty does not read compareStrings, so clearing them leaves the answer unchanged.
  // Leaving early on an empty list keeps repeated writes from logging again.
  if (compareMethod != CompareMethod::IsNullOrEmpty || compareStrings.empty()) return;
  engine::Log::InfoFormat(this, "Cleared {0} for {1} {2}", "compareStrings", "compareMethod", "IsNullOrEmpty");
  compareStrings.clear();
}

}  // namespace wx
