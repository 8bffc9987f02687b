#pragma once
// A number stack folds named factors or offsets, then the live values of number behaviours, into
// one float: NumberScaler multiplies them, NumberOffsetter adds them. Owners keep a stack by value
// as a settings field and let other code push, name, replace and remove contributions.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "framework/numbers/number_behaviour.h"

namespace wx {

class NumberStack {
 public:
  // One contribution. Entries are told apart by identity (the same shared object), never by
  // equal names or values, so they are held through shared pointers.
  struct NamedNumber {
    std::string name;
    float value = 1;

    NamedNumber() = default;
    explicit NamedNumber(float number) : value(number) {}
    NamedNumber(std::string numberName, float number) : name(std::move(numberName)), value(number) {}

    // "name= value".
    std::string ToString() const;
    operator float() const { return value; }  // NOLINT: a named number reads as its value
  };
  using NamedNumberPtr = std::shared_ptr<NamedNumber>;

  std::vector<NamedNumberPtr> numbers;
  std::vector<engine::Ref<NumberBehaviour>> numberBehaviours;

  virtual ~NumberStack() = default;

  // The start of the fold and the fold step of the kind.
  virtual float CombineDefaultNumber() const = 0;
  virtual float CombineStackNumbers(float x, float y) const = 0;

  // Folded afresh on every read; destroyed or missing number behaviours are skipped.
  float Value() const;
  operator float() const { return Value(); }  // NOLINT: a stack reads as its value

  // The first entry with this name (exact, case-sensitive) takes the value; without one, a new
  // entry is added.
  void SetNumber(std::string_view numberName, float number);
  bool HasNumberWithName(std::string_view numberName) const;
  NamedNumberPtr AddNumber(float number);
  // Several entries may share a name.
  NamedNumberPtr AddNumber(std::string numberName, float number);
  // Appends the entry unless that same entry is already held; a null entry is ignored.
  void AddNumber(const NamedNumberPtr& namedNumber);
  // Removes the first occurrence of that entry.
  void RemoveNumber(const NamedNumberPtr& namedNumber);
  void RemoveNumberByName(std::string_view numberName);

  bool HasNumberBehaviour(const engine::Ref<NumberBehaviour>& numberBehaviour) const;
  // A missing behaviour, or one already held, is ignored.
  void AddNumberBehaviour(const engine::Ref<NumberBehaviour>& numberBehaviour);
  // Only a present behaviour that is held is removed.
  void RemoveNumberBehaviour(const engine::Ref<NumberBehaviour>& numberBehaviour);

  void Clear();
  // Every entry, and the value of every present number behaviour, becomes the default number.
  void ResetNumbersToDefault();

 protected:
  NumberStack() = default;
  // A copy owns copies of the entries: a copied owner must not change the original's numbers.
  NumberStack(const NumberStack& other);
  NumberStack& operator=(const NumberStack& other);
  NumberStack(NumberStack&&) = default;
  NumberStack& operator=(NumberStack&&) = default;
};

// The product of its factors; 1 when empty.
class NumberScaler : public NumberStack {
 public:
  float CombineDefaultNumber() const override { return 1; }
  float CombineStackNumbers(float x, float y) const override { return x * y; }
};

// The sum of its offsets; 0 when empty.
class NumberOffsetter : public NumberStack {
 public:
  float CombineDefaultNumber() const override { return 0; }
  float CombineStackNumbers(float x, float y) const override { return x + y; }
};

}  // namespace wx
