#pragma once
// The base of conditions on a text: it equals one of the listed texts, contains one of them, or
// is empty; a condition says where its text comes from and what it is called.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/enum_names.h"
#include "flow/switches/switch_condition.h"

namespace wx {

class SwitchConditionStringBase : public SwitchCondition {
 public:
  enum class CompareMethod : std::int32_t { Equals = 0, Contains = 1, IsNullOrEmpty = 10 };
  ENGINE_ENUM_NAMES(CompareMethod, "SwitchConditionStringBase.CompareMethod", Equals, Contains, IsNullOrEmpty)

  // The most entries SetCompareStringAt grows the list to: an index from a scene binding must
  // not make it allocate without bound.
  static constexpr int kMaxCompareStrings = 1024;

  CompareMethod compareMethod = CompareMethod::Equals;
  bool negateResult = false;
  std::vector<std::string> compareStrings{"some text"};

  SwitchConditionStringBase();

  // Equal by ordinal comparison; an empty compare text matches a value that is none or empty.
  static bool StringsEquals(const std::optional<std::string>& valueString, std::string_view compareString);

  // Replaces the entry (growing the list with empty texts up to it) and announces when it
  // differs; a negative index does nothing.
  void SetCompareStringAt(int index, const std::string& value);
  void SetCompareString0(const std::string& value) { SetCompareStringAt(0, value); }
  void SetCompareString1(const std::string& value) { SetCompareStringAt(1, value); }

  // The comparison inverted by negateResult; an empty list answers negateResult.
  bool HasMetCondition() const override;
  std::string ConditionDescription() const override;
  // Before the fields are written: an empty-test keeps no compare texts.
  virtual void OnBeforeWrite();
  virtual void OnAfterRead() {}
  // What the text is, for the description.
  virtual std::string ValueName() const = 0;
  // The text under test; none when there is no source.
  virtual std::optional<std::string> StringValue() const = 0;

 private:
  bool RawTest() const;
};

}  // namespace wx
