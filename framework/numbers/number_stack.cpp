/*
 * Keeps two lists, shared named entries and references to number behaviours, and folds them into
 * one float with the kind's own start and step. Nothing is cached, so a value changed through a
 * pointer returned by AddNumber shows at the next read. The entry list is public and may hold
 * nulls, so the code tests an entry before reading through it.
 */
#include "framework/numbers/number_stack.h"

#include <algorithm>

#include "engine/format.h"

namespace wx {

std::string NumberStack::NamedNumber::ToString() const { return engine::Format("{0}= {1}", name, value); }

namespace {

// Copying the shared pointers alone would leave both stacks editing the same entries. Nulls are
// kept, so positions match the original.
std::vector<NumberStack::NamedNumberPtr> CopyEntries(const std::vector<NumberStack::NamedNumberPtr>& entries) {
  std::vector<NumberStack::NamedNumberPtr> out;
  out.reserve(entries.size());
  for (const auto& entry : entries) out.push_back(entry ? std::make_shared<NumberStack::NamedNumber>(*entry) : nullptr);
  return out;
}

}  // namespace

// Only the entries are duplicated; the references still point to the same behaviours, so both
// stacks follow the same live numbers.
NumberStack::NumberStack(const NumberStack& other)
    : numbers(CopyEntries(other.numbers)), numberBehaviours(other.numberBehaviours) {}

NumberStack& NumberStack::operator=(const NumberStack& other) {
  // Without this test, self-assignment would swap the entries for copies, and pointers held by
  // callers would no longer reach the stack.
  if (this != &other) {
    numbers = CopyEntries(other.numbers);
    numberBehaviours = other.numberBehaviours;
  }
  return *this;
}

// Entries 2 and 0.5 with a behaviour at 3 give 1 * 2 * 0.5 * 3 = 3 in a scaler and 0 + 2 + 0.5 + 3
// = 5.5 in an offsetter.
float NumberStack::Value() const {
  float x = CombineDefaultNumber();
  for (const auto& entry : numbers)
    if (entry) x = CombineStackNumbers(x, entry->value);
  for (const auto& behaviour : numberBehaviours)
    if (behaviour) x = CombineStackNumbers(x, behaviour->ValueAsFloat());
  return x;
}

void NumberStack::SetNumber(std::string_view numberName, float number) {
  for (const auto& entry : numbers)
    if (entry && entry->name == numberName) {
      // Written in place, so holders of this entry's pointer see the new value. Later entries of
      // the same name keep theirs.
      entry->value = number;
      return;
    }
  AddNumber(std::string(numberName), number);
}

bool NumberStack::HasNumberWithName(std::string_view numberName) const {
  return std::any_of(numbers.begin(), numbers.end(),
                     [&](const NamedNumberPtr& entry) { return entry && entry->name == numberName; });
}

NumberStack::NamedNumberPtr NumberStack::AddNumber(float number) { return AddNumber(std::string(), number); }

NumberStack::NamedNumberPtr NumberStack::AddNumber(std::string numberName, float number) {
  auto entry = std::make_shared<NamedNumber>(std::move(numberName), number);
  numbers.push_back(entry);
  // The caller shares the entry with the stack and can adjust its value or hand it to RemoveNumber
  // later.
  return entry;
}

void NumberStack::AddNumber(const NamedNumberPtr& namedNumber) {
  if (!namedNumber || std::find(numbers.begin(), numbers.end(), namedNumber) != numbers.end()) return;
  numbers.push_back(namedNumber);
}

void NumberStack::RemoveNumber(const NamedNumberPtr& namedNumber) {
  auto it = std::find(numbers.begin(), numbers.end(), namedNumber);
  // A null argument can match a null entry in the list; the first test keeps that entry from being
  // erased.
  if (namedNumber && it != numbers.end()) numbers.erase(it);
}

void NumberStack::RemoveNumberByName(std::string_view numberName) {
  // Drops every entry with the name, whereas SetNumber stops at the first.
  std::erase_if(numbers, [&](const NamedNumberPtr& entry) { return entry && entry->name == numberName; });
}

bool NumberStack::HasNumberBehaviour(const engine::Ref<NumberBehaviour>& numberBehaviour) const {
  return std::find(numberBehaviours.begin(), numberBehaviours.end(), numberBehaviour) != numberBehaviours.end();
}

void NumberStack::AddNumberBehaviour(const engine::Ref<NumberBehaviour>& numberBehaviour) {
  if (!numberBehaviour || HasNumberBehaviour(numberBehaviour)) return;
  numberBehaviours.push_back(numberBehaviour);
}

void NumberStack::RemoveNumberBehaviour(const engine::Ref<NumberBehaviour>& numberBehaviour) {
  if (!numberBehaviour) return;
  auto it = std::find(numberBehaviours.begin(), numberBehaviours.end(), numberBehaviour);
  if (it != numberBehaviours.end()) numberBehaviours.erase(it);
}

void NumberStack::Clear() {
  numbers.clear();
  numberBehaviours.clear();
}

void NumberStack::ResetNumbersToDefault() {
  const float number = CombineDefaultNumber();
  for (const auto& entry : numbers)
    if (entry) entry->value = number;
  // This writes to the behaviours themselves, so anything else that reads them is affected too.
  for (const auto& behaviour : numberBehaviours)
    if (behaviour) behaviour->SetValueAsFloat(number);
}

}  // namespace wx
