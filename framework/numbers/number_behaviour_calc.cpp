/*
 * Computes a number by running a start operand through a list of steps, strictly left to right
 * with no operator precedence. Enabling calculates once and then subscribes to the operands; a
 * change in one of them runs the whole chain again and announces the result. Numbers that depend
 * on each other can therefore call back into the calculation, where the guard can turn the nested
 * call away.
 */
#include "framework/numbers/number_behaviour_calc.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/format.h"

namespace wx {

namespace {

constexpr float kLargest = std::numeric_limits<float>::max();

// Infinities saturate to the float range; not-a-number reads 0.
float Saturated(float value) {
  // Tested first because std::clamp would hand not-a-number back unchanged.
  if (std::isnan(value)) return 0;
  return std::clamp(value, -kLargest, kLargest);
}

}  // namespace

std::string NumberBehaviourCalc::NumberSource::ToString() const {
  return numberBehaviour ? numberBehaviour->name() : engine::ToText(number);
}

float NumberBehaviourCalc::Expression::Apply(float left) const {
  const float n = number.Number();
  switch (operation) {
    case OperationType::Add:
      return n + left;
    case OperationType::Substract:
      return left - n;
    case OperationType::Multiply:
      return n * left;
    case OperationType::Divide:
      return left / n;
    // Takes the sign of the left side: -7 % 3 gives -1.
    case OperationType::Modulus:
      return std::fmod(left, n);
    case OperationType::Max:
      return std::max(left, n);
    case OperationType::Min:
      return std::min(left, n);
  }
  return 0;
}

std::string NumberBehaviourCalc::Expression::ToString() const {
  const char* sign = nullptr;
  switch (operation) {
    case OperationType::Add:
      sign = " + ";
      break;
    case OperationType::Substract:
      sign = " - ";
      break;
    case OperationType::Multiply:
      sign = " × ";
      break;
    case OperationType::Divide:
      sign = " ÷ ";
      break;
    case OperationType::Modulus:
      sign = " % ";
      break;
    case OperationType::Max:
      sign = " MAX ";
      break;
    case OperationType::Min:
      sign = " MIN ";
      break;
  }
  return sign ? sign + number.ToString() : std::string();
}

// The distance between these two bounds overflows float to infinity, which makes Progress() read
// 0.
float NumberBehaviourCalc::MaxValueAsFloat() const { return kLargest; }
float NumberBehaviourCalc::MinValueAsFloat() const { return -kLargest; }

void NumberBehaviourCalc::Calculate() {
  auto scope = guard_.Enter(this, "Calculate");
  if (!scope) return;
  float left = Saturated(number.Number());
  for (const Expression& expression : expressions) left = Saturated(expression.Apply(left));
  const float old = result;
  // Stored before the announcement so that listeners reading the value get the new one.
  result = left;
  OnValueAsFloatChanged(left - old);
}

std::string NumberBehaviourCalc::ToString() const {
  if (expressions.empty()) return "= " + number.ToString();
  std::string text = number.ToString();
  for (std::size_t i = 0; i < expressions.size(); ++i) {
    text += expressions[i].ToString();
    if (i + 1 < expressions.size()) text = "(" + text + ")";
  }
  return text;
}

void NumberBehaviourCalc::HandleOperandChanged(NumberBehaviour*, float) { Calculate(); }

void NumberBehaviourCalc::Register(const engine::Ref<NumberBehaviour>& operand) {
  if (!operand) return;
  operand->ValueAsFloatChanged.Add(this, &NumberBehaviourCalc::HandleOperandChanged);
  registered_.push_back(operand);
}

void NumberBehaviourCalc::Unregister() {
  // The list holds the operands as they were registered, so steps edited since then cannot leave a
  // handler behind on an old number.
  for (const auto& operand : std::exchange(registered_, {}))
    if (operand) operand->ValueAsFloatChanged.Remove(this, &NumberBehaviourCalc::HandleOperandChanged);
}

void NumberBehaviourCalc::OnEnable() {
  // With nothing registered yet, an operand that announces a change while being read here does not
  // start a second calculation.
  Calculate();
  Unregister();
  Register(number.numberBehaviour);
  for (const Expression& expression : expressions) Register(expression.number.numberBehaviour);
}

void NumberBehaviourCalc::OnDisable() { Unregister(); }

}  // namespace wx
