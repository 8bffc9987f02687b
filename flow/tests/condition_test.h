#pragma once
// The fixture of the condition tests: a fresh world and counters of announcements.
#include <deque>

#include "engine/testing/fixture.h"
#include "flow/switches/switch_condition.h"

namespace wx::testing {

class ConditionTest : public engine::testing::EngineTest {
 protected:
  // A new counter of the condition's ConditionChanged announcements.
  int& Count(SwitchCondition* condition) {
    int& count = counts_.emplace_back(0);
    condition->ConditionChanged.Add([&count](SwitchCondition*) { ++count; });
    return count;
  }
  // A condition added to an inactive object, so that it is wired before its first enable.
  template <class C>
  C* Condition() {
    auto* object = Make("condition");
    object->SetActive(false);
    return object->AddComponent<C>();
  }
  static void Enable(SwitchCondition* condition) { condition->gameObject()->SetActive(true); }

 private:
  std::deque<int> counts_;  // stable addresses for the counters handed out
};

}  // namespace wx::testing
