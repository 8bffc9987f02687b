#pragma once
// An ordered list of condition branches and a default branch: the first branch whose conditions
// hold is the active one, and every branch's targets follow whether it is active.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "flow/switches/switch.h"
#include "flow/switches/switch_condition.h"

namespace wx {

class BranchSwitch : public engine::Behaviour {
 public:
  // Targets with the result last applied to them.
  class Branch : public Switch::ControlTargets {
   public:
    Switch::SwitchResult switchResult = Switch::SwitchResult::None;

    virtual ~Branch() = default;
    Switch::SwitchResult SwitchResult() const { return switchResult; }
    // A different value is stored and applied (on for Met); an equal one changes nothing.
    void SetSwitchResult(Switch::SwitchResult value);
    // Forgets the result without touching the targets.
    void ClearSwitchResult() { switchResult = Switch::SwitchResult::None; }
    // The branch in logs: its type name.
    virtual std::string ToString() const { return "Branch"; }
  };

  class ConditionBranch : public Branch {
   public:
    std::vector<engine::Ref<SwitchCondition>> conditions;
    Switch::LogicType logic = Switch::LogicType::And;

    const std::vector<engine::Ref<SwitchCondition>>& Conditions() const { return conditions; }
    Switch::LogicType Logic() const { return logic; }
    bool HasMetCondition() const { return Switch::GetHasMetConditions(conditions, logic); }
    // One handler on ConditionChanged of every present condition of the branch.
    template <class T, class C>
    void AddConditionChangedEvents(T* target, void (C::*handler)(SwitchCondition*)) const {
      for (const auto& condition : conditions)
        if (condition) condition->ConditionChanged.Add(target, handler);
    }
    template <class T, class C>
    void RemoveConditionChangedEvents(T* target, void (C::*handler)(SwitchCondition*)) const {
      for (const auto& condition : conditions)
        if (condition) condition->ConditionChanged.Remove(target, handler);
    }
    std::string ToString() const override { return "ConditionBranch"; }
  };

  Switch::InitialSwitchTiming initialSwitchOn = Switch::InitialSwitchTiming::Creation;
  // Tried in list order; missing entries are skipped.
  std::vector<std::shared_ptr<ConditionBranch>> conditionBranches{std::make_shared<ConditionBranch>()};
  // Active when no condition branch holds.
  std::shared_ptr<Branch> defaultBranch = std::make_shared<Branch>();
  // Log every change of the active branch.
  bool logInfo = false;
  bool initialSwitchOnStartDone = false;

  BranchSwitch();
  // A copy owns copies of the branches (their targets then point into the copied hierarchy).
  BranchSwitch(const BranchSwitch& other);

  // The branch that is on; none before the first switching and after every disable.
  const std::shared_ptr<Branch>& ActiveBranch() const { return activeBranch_; }
  // The first present condition branch that holds becomes active, else the default branch.
  void BranchSwitchTargets();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetActiveBranch(const std::shared_ptr<Branch>& branch);
  void HandleConditionChanged(SwitchCondition* condition);

  std::shared_ptr<Branch> activeBranch_;
};

}  // namespace wx
