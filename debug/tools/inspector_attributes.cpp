/*
 * Builds the readable descriptions of the inspector attributes and parses the texts of
 * VisibleByMultiProperties into conditions. For the single-property attributes, Describe joins the
 * class name, property name and Condition supplied by the subclass, giving for example
 * "VisibleByEnumProperty(mode in [1, 2])". The parsed conditions are cached in the attribute, and
 * malformed input is logged and left out.
 */
#include "debug/tools/inspector_attributes.h"

#include <algorithm>
#include <charconv>

#include "engine/enum_names.h"
#include "engine/format.h"
#include "engine/log.h"

namespace wx {

namespace {

std::string Number(float value) { return engine::Format("{0}", value); }

std::string Joined(const std::vector<std::string>& parts, std::string_view between) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += between;
    out += parts[i];
  }
  return out;
}

std::string Compared(SwitchConditionFloatBase::CompareMethod method, const std::string& target) {
  return std::string(engine::EnumName(method)) + " " + target;
}

}  // namespace

std::string VisibilityByProperty::Describe() const {
  return std::string(ClassName()) + "(" + propertyName + " " + Condition() + ")";
}

std::string VisibleByEnumProperty::Condition() const {
  std::vector<std::string> indexes;
  for (int index : targetEnumValueIndexes) indexes.push_back(std::to_string(index));
  return "in [" + Joined(indexes, ", ") + "]";
}

std::string VisibleByFloatProperty::Condition() const { return Compared(compareMethod, Number(targetValue)); }
std::string VisibleByIntProperty::Condition() const { return Compared(compareMethod, std::to_string(targetValue)); }

const std::vector<VisibleByMultiProperties::PropertyVisibility>& VisibleByMultiProperties::propertyVisibilities()
    const {
  if (built_ && builtFrom_ == propertyVisibilityStrings.size()) return visibilities_;
  // Callers receive a reference to this same vector, so a rebuild invalidates elements they kept
  // from an earlier call.
  visibilities_.clear();
  for (const std::string& text : propertyVisibilityStrings) {
    size_t at = text.find("==");
    bool equal = true;
    // An operator at position 0 counts as missing, because the property name before it would be
    // empty.
    if (at == std::string::npos || at < 1) {
      at = text.find("!=");
      equal = false;
    }
    if (at == std::string::npos || at < 1) {
      engine::Log::Warning("Failed to find operator (==, !=) in propertyVisibilityString: " + text);
      // The text is dropped, so the result can be shorter than the list of texts and indexes need
      // not match.
      continue;
    }
    PropertyVisibility visibility{text.substr(0, at), {}, equal};
    // Both operators are two characters long. In "mode!=0" the operator is at 4, so the name is
    // "mode" and the values start at 6.
    const std::string values = text.substr(at + 2);
    size_t start = 0;
    // The <= lets an empty piece at the end run once. For "1,2" start goes 0, 2, 4 and stops; for
    // "1," the second piece is empty and gets the warning.
    while (start <= values.size()) {
      const size_t comma = std::min(values.find(',', start), values.size());
      std::string part = values.substr(start, comma - start);
      part.erase(0, part.find_first_not_of(" \t"));
      // For a blank piece the first erase already removed everything, and npos + 1 wraps to 0,
      // which is valid on an empty string.
      part.erase(part.find_last_not_of(" \t") + 1);
      float value = 0;
      const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
      // The number must fill the whole piece, so "1x" is refused. A refused value is skipped while
      // the condition itself is still added.
      if (error == std::errc() && end == part.data() + part.size())
        visibility.values.push_back(value);
      else
        engine::Log::Warning("Not a number in propertyVisibilityString: " + text);
      start = comma + 1;
    }
    visibilities_.push_back(std::move(visibility));
  }
  builtFrom_ = propertyVisibilityStrings.size();
  built_ = true;
  return visibilities_;
}

std::string VisibleByMultiProperties::Describe() const {
  return "VisibleByMultiProperties(" + Joined(propertyVisibilityStrings, "; ") + ")";
}

std::string ClampAttribute::Describe() const { return "ClampAttribute(" + Number(min) + ", " + Number(max) + ")"; }
std::string StepRange::Describe() const {
  return "StepRange(" + Number(min) + ", " + Number(max) + ", " + Number(step) + ")";
}
std::string StepperInt::Describe() const {
  return "StepperInt(" + std::to_string(step) + ", " + std::to_string(min) + ", " + std::to_string(max) + ")";
}
std::string OverrideLabel::Describe() const { return "OverrideLabel(\"" + label + "\")"; }
std::string PopupString::Describe() const { return "PopupString(" + Joined(options, ", ") + ")"; }

}  // namespace wx
