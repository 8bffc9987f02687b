/*
 * Each attribute stores its constructor's values and can describe itself as text; none of them
 * evaluates a condition. VisibilityByProperty fixes the form of that text and lets subclasses
 * supply the class name and condition. The subclasses come in pairs, where the Invisible one
 * derives from the Visible one, keeps its condition and reverses the outcome.
 * VisibleByMultiProperties stands outside that hierarchy because it carries several conditions,
 * parsed on demand.
 */
#pragma once
// Marks on the fields of components and settings assets, for the authoring tools' inspector:
// a field shown or hidden by another field of the same object, clamped, stepped, relabelled, or
// chosen from texts or from the engine's layers. They are data of the fields' descriptions
// (engine/property_descriptions.h); the running game does not read them.
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/property_descriptions.h"
#include "flow/conditions/switch_condition_float_base.h"

namespace wx {

// The other field is known only by name, as text, so renaming that field means changing the
// attribute's argument as well.
class VisibilityByProperty : public engine::PropertyAttribute {
 public:
  explicit VisibilityByProperty(std::string propertyName_) : propertyName(std::move(propertyName_)) {}
  std::string propertyName;
  // Whether the field is shown (true) or hidden (false) while the condition holds.
  virtual bool VisibleOnMetCondition() const = 0;
  std::string Describe() const override;

 protected:
  // Every concrete subclass needs its own override, the Invisible ones included; otherwise
  // Describe would print the name of the Visible parent.
  virtual std::string_view ClassName() const = 0;
  // The wording of the test that follows the property name in Describe. It stays the same for both
  // classes of a pair, since it says when the condition holds and not what happens then.
  virtual std::string Condition() const = 0;
};

class VisibleByBoolProperty : public VisibilityByProperty {
 public:
  using VisibilityByProperty::VisibilityByProperty;
  bool VisibleOnMetCondition() const override { return true; }

 protected:
  std::string_view ClassName() const override { return "VisibleByBoolProperty"; }
  std::string Condition() const override { return "is true"; }
};
// Inherits the "is true" condition and flips only the outcome, so the field is hidden while the
// named property is true.
class InvisibleByBoolProperty : public VisibleByBoolProperty {
 public:
  using VisibleByBoolProperty::VisibleByBoolProperty;
  bool VisibleOnMetCondition() const override { return false; }

 protected:
  std::string_view ClassName() const override { return "InvisibleByBoolProperty"; }
};

// The condition is membership in a list of indexes, so one attribute can cover several enum
// values.
class VisibleByEnumProperty : public VisibilityByProperty {
 public:
  // The braces make a list holding the one value index; parentheses would instead make a list of
  // that many zeros.
  VisibleByEnumProperty(std::string propertyName_, int index)
      : VisibilityByProperty(std::move(propertyName_)), targetEnumValueIndexes{index} {}
  VisibleByEnumProperty(std::string propertyName_, std::vector<int> indexes)
      : VisibilityByProperty(std::move(propertyName_)), targetEnumValueIndexes(std::move(indexes)) {}
  // With no index given, the condition is on index 0.
  explicit VisibleByEnumProperty(std::string propertyName_) : VisibleByEnumProperty(std::move(propertyName_), 0) {}
  std::vector<int> targetEnumValueIndexes;
  bool VisibleOnMetCondition() const override { return true; }

 protected:
  std::string_view ClassName() const override { return "VisibleByEnumProperty"; }
  std::string Condition() const override;
};
// Takes over all three constructors, so the name-only form hides the field on index 0.
class InvisibleByEnumProperty : public VisibleByEnumProperty {
 public:
  using VisibleByEnumProperty::VisibleByEnumProperty;
  bool VisibleOnMetCondition() const override { return false; }

 protected:
  std::string_view ClassName() const override { return "InvisibleByEnumProperty"; }
};

// The condition compares the property with targetValue using a method from the switch conditions'
// own enum, so a change to that enum reaches these attributes too.
class VisibleByFloatProperty : public VisibilityByProperty {
 public:
  using CompareMethod = SwitchConditionFloatBase::CompareMethod;
  VisibleByFloatProperty(std::string propertyName_, float targetValue_, CompareMethod compareMethod_)
      : VisibilityByProperty(std::move(propertyName_)), targetValue(targetValue_), compareMethod(compareMethod_) {}
  float targetValue = 0;
  CompareMethod compareMethod = CompareMethod::GreaterOrEqual;
  bool VisibleOnMetCondition() const override { return true; }

 protected:
  std::string_view ClassName() const override { return "VisibleByFloatProperty"; }
  std::string Condition() const override;
};
// The comparison is still chosen by the caller here, unlike in InvisibleByIntProperty.
class InvisibleByFloatProperty : public VisibleByFloatProperty {
 public:
  using VisibleByFloatProperty::VisibleByFloatProperty;
  bool VisibleOnMetCondition() const override { return false; }

 protected:
  std::string_view ClassName() const override { return "InvisibleByFloatProperty"; }
};

class VisibleByIntProperty : public VisibilityByProperty {
 public:
  using CompareMethod = SwitchConditionFloatBase::CompareMethod;
  VisibleByIntProperty(std::string propertyName_, int targetValue_, CompareMethod compareMethod_)
      : VisibilityByProperty(std::move(propertyName_)), targetValue(targetValue_), compareMethod(compareMethod_) {}
  int targetValue = 0;
  CompareMethod compareMethod = CompareMethod::GreaterOrEqual;
  bool VisibleOnMetCondition() const override { return true; }

 protected:
  std::string_view ClassName() const override { return "VisibleByIntProperty"; }
  std::string Condition() const override;
};
// Does not inherit the parent's constructor: the comparison is fixed to Equal, so the field is
// hidden for exactly one value. InvisibleByIntProperty("count", 0) hides it while count is 0.
class InvisibleByIntProperty : public VisibleByIntProperty {
 public:
  InvisibleByIntProperty(std::string propertyName_, int targetValue_)
      : VisibleByIntProperty(std::move(propertyName_), targetValue_, CompareMethod::Equal) {}
  bool VisibleOnMetCondition() const override { return false; }

 protected:
  std::string_view ClassName() const override { return "InvisibleByIntProperty"; }
};

class VisibleByRefPropertyNotNull : public VisibilityByProperty {
 public:
  using VisibilityByProperty::VisibilityByProperty;
  bool VisibleOnMetCondition() const override { return true; }

 protected:
  std::string_view ClassName() const override { return "VisibleByRefPropertyNotNull"; }
  std::string Condition() const override { return "is set"; }
};
// Hides the field while the reference is set, so it shows only while the reference is missing.
class InvisibleByRefPropertyNotNull : public VisibleByRefPropertyNotNull {
 public:
  using VisibleByRefPropertyNotNull::VisibleByRefPropertyNotNull;
  bool VisibleOnMetCondition() const override { return false; }

 protected:
  std::string_view ClassName() const override { return "InvisibleByRefPropertyNotNull"; }
};

class VisibleByStringPropertyNotEmpty : public VisibilityByProperty {
 public:
  using VisibilityByProperty::VisibilityByProperty;
  bool VisibleOnMetCondition() const override { return true; }

 protected:
  std::string_view ClassName() const override { return "VisibleByStringPropertyNotEmpty"; }
  std::string Condition() const override { return "is not empty"; }
};
// Hides the field once the string has text, so it shows only while the string is empty.
class InvisibleByStringPropertyNotEmpty : public VisibleByStringPropertyNotEmpty {
 public:
  using VisibleByStringPropertyNotEmpty::VisibleByStringPropertyNotEmpty;
  bool VisibleOnMetCondition() const override { return false; }

 protected:
  std::string_view ClassName() const override { return "InvisibleByStringPropertyNotEmpty"; }
};

// Several conditions written as texts: "mode==1,2" (shown while mode is 1 or 2), "mode!=0".
class VisibleByMultiProperties : public engine::PropertyAttribute {
 public:
  // One parsed text. "mode==1,2" becomes the name "mode", the values 1 and 2, and true; "mode!=0"
  // becomes "mode", the value 0, and false.
  struct PropertyVisibility {
    std::string propertyName;
    // Held as floats whatever the property's type, so whole numbers are exact only up to 16777216.
    // Can be empty when no piece of the text was a number.
    std::vector<float> values;
    bool visibleOnContainsValues = true;
  };
  // Only stores the texts. Warnings about malformed ones appear when propertyVisibilities first
  // parses them.
  explicit VisibleByMultiProperties(std::vector<std::string> texts) : propertyVisibilityStrings(std::move(texts)) {}
  std::vector<std::string> propertyVisibilityStrings;
  // Built from the texts on first read, and again when their number changed.
  const std::vector<PropertyVisibility>& propertyVisibilities() const;
  std::string Describe() const override;

 private:
  // Mutable because the const getter fills the cache. A const call can therefore write, and calls
  // on one object must not overlap between threads.
  mutable std::vector<PropertyVisibility> visibilities_;
  mutable size_t builtFrom_ = 0;
  mutable bool built_ = false;
};

class ClampAttribute : public engine::PropertyAttribute {
 public:
  // A max below min is raised to min, so (5, 2) becomes the range 5 to 5. Only the constructor
  // does this; later writes to the public fields are not checked.
  ClampAttribute(float min_, float max_) : min(min_), max(max_ < min_ ? min_ : max_) {}
  float min, max;
  std::string Describe() const override;
};

class StepRange : public engine::PropertyAttribute {
 public:
  // The range is ordered as in ClampAttribute, while step is stored as given, zero and negative
  // values included.
  StepRange(float min_, float max_, float step_) : min(min_), max(max_ < min_ ? min_ : max_), step(step_) {}
  float min, max, step;
  std::string Describe() const override;
};

// Without explicit limits the range is that of int itself, so the one-argument form sets just the
// step.
class StepperInt : public engine::PropertyAttribute {
 public:
  StepperInt() = default;
  explicit StepperInt(int step_) : step(step_) {}
  // Limits of 10 and 3 become 10 and 10.
  StepperInt(int step_, int min_, int max_) : step(step_), min(min_), max(max_ < min_ ? min_ : max_) {}
  int step = 1;
  int min = INT_MIN;
  int max = INT_MAX;
  std::string Describe() const override;
};

class OverrideLabel : public engine::PropertyAttribute {
 public:
  explicit OverrideLabel(std::string label_) : label(std::move(label_)) {}
  std::string label;
  std::string Describe() const override;
};

// The order of the options is kept, and Describe lists them in that order.
class PopupString : public engine::PropertyAttribute {
 public:
  explicit PopupString(std::vector<std::string> options_) : options(std::move(options_)) {}
  std::vector<std::string> options;
  std::string Describe() const override;
};

// This class and the two after it carry no data; the type alone is the information, so Describe
// returns a constant.
class FlexibleLabel : public engine::PropertyAttribute {
 public:
  std::string Describe() const override { return "FlexibleLabel"; }
};
class SingleLineLabel : public engine::PropertyAttribute {
 public:
  std::string Describe() const override { return "SingleLineLabel"; }
};
class LayerSelection : public engine::PropertyAttribute {
 public:
  std::string Describe() const override { return "LayerSelection"; }
};

}  // namespace wx
