#pragma once
// A number computed from a start operand and a chain of arithmetic steps, each taking a constant
// or another number. It recomputes on every enable and whenever one of its numbers changes.
#include <string>
#include <vector>

#include "engine/enum_names.h"
#include "engine/object.h"
#include "framework/numbers/number_behaviour.h"
#include "framework/numbers/reentrancy_guard.h"

namespace wx {

class NumberBehaviourCalc : public NumberBehaviour {
 public:
  // A number behaviour's value when one is set, else the constant.
  struct NumberSource {
    engine::Ref<NumberBehaviour> numberBehaviour;
    float number = 0;

    float Number() const { return numberBehaviour ? numberBehaviour->ValueAsFloat() : number; }
    operator float() const { return Number(); }  // NOLINT: reads as its number, on purpose
    // The number behaviour's object name, else the constant's shortest text.
    std::string ToString() const;
  };

  struct Expression {
    enum class OperationType { Add = 0, Substract = 1, Multiply = 2, Divide = 3, Modulus = 4, Max = 5, Min = 6 };
    ENGINE_ENUM_NAMES(OperationType, "NumberBehaviourCalc.Expression.OperationType", Add, Substract, Multiply, Divide,
                      Modulus, Max, Min)

    OperationType operation = OperationType::Add;
    NumberSource number;

    // The step applied to the result so far.
    float Apply(float left) const;
    // " + n", " - n", " × n", " ÷ n", " % n", " MAX n", " MIN n"; empty for any other operation.
    std::string ToString() const;
  };

  NumberSource number;
  std::vector<Expression> expressions;
  // The last computed value.
  float result = 0;

  float ValueAsFloat() override { return result; }
  void SetValueAsFloat(float) override {}
  // The whole float range; setting it does nothing.
  float MaxValueAsFloat() const override;
  float MinValueAsFloat() const override;
  // Applies the steps in list order to the start number and announces the change, also when
  // the result stayed the same (amount 0). A step that gives no finite number (a division by 0)
  // saturates to the float range, and not-a-number reads 0.
  void Calculate();
  // The formula: "= 7" without steps, else each step appended with the text so far bracketed
  // before every step but the last: "((7 - 2) × 3) % 4".
  std::string ToString() const;

  // Computes once, then follows every number of its operands.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleOperandChanged(NumberBehaviour* operand, float amount);
  void Register(const engine::Ref<NumberBehaviour>& operand);
  void Unregister();

  std::vector<engine::Ref<NumberBehaviour>> registered_;
  ReentrancyGuard guard_{ReentrancyGuard::kHandlerDepth};
};

}  // namespace wx
