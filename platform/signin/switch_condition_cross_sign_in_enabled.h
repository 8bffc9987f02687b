#pragma once
// Met when the build has a sign-in core: scenes show their sign-in controls by it. It never
// announces a change, since the answer is fixed once the core exists.
#include <string>

#include "flow/switches/switch_condition.h"
#include "platform/signin/cross_sign_in_controller.h"

namespace wx {

class SwitchConditionCrossSignInEnabled : public SwitchCondition {
 public:
  bool HasMetCondition() const override { return CrossSignInController::ActiveCore() != nullptr; }
  std::string ConditionDescription() const override { return "已激活CrossSignIn功能"; }
};

}  // namespace wx
