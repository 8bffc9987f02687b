/*
 * Keeps one branch of targets switched on: the first whose conditions hold, or else the default.
 * Awake, Start, enabling and condition changes all lead to BranchSwitchTargets, which picks the
 * branch and hands it to SetActiveBranch to apply the difference. Disabling forgets the active
 * branch and the stored results but leaves the targets as they are.
 */
#include "flow/switches/branch_switch.h"

#include <algorithm>

#include "engine/log.h"

namespace wx {

// After ClearSwitchResult the stored None differs from both Met and its opposite, so the next
// result is applied even if the targets already match it.
void BranchSwitch::Branch::SetSwitchResult(Switch::SwitchResult value) {
  if (value == switchResult) return;
  switchResult = value;
  UpdateControl(value == Switch::SwitchResult::Met);
}

BranchSwitch::BranchSwitch() { RegisterMessage("BranchSwitchTargets", &BranchSwitch::BranchSwitchTargets); }

BranchSwitch::BranchSwitch(const BranchSwitch& other)
    : engine::Behaviour(other),
      initialSwitchOn(other.initialSwitchOn),
      conditionBranches(),
      defaultBranch(other.defaultBranch ? std::make_shared<Branch>(*other.defaultBranch) : nullptr),
      logInfo(other.logInfo),
      initialSwitchOnStartDone(other.initialSwitchOnStartDone) {
  // The active branch is carried over by position: the copy points at its own counterpart, not at
  // the branch of the source.
  for (const auto& branch : other.conditionBranches) {
    conditionBranches.push_back(branch ? std::make_shared<ConditionBranch>(*branch) : nullptr);
    if (branch && branch == other.activeBranch_) activeBranch_ = conditionBranches.back();
  }
  if (other.defaultBranch && other.defaultBranch == other.activeBranch_) activeBranch_ = defaultBranch;
}

void BranchSwitch::BranchSwitchTargets() {
  for (const auto& branch : conditionBranches) {
    // A branch with an empty condition list counts as met and so hides those after it. With
    // results false, true, true the second branch becomes active and the third is not asked.
    if (branch && branch->HasMetCondition()) {
      SetActiveBranch(branch);
      return;
    }
  }
  SetActiveBranch(defaultBranch);
}

void BranchSwitch::SetActiveBranch(const std::shared_ptr<Branch>& branch) {
  if (branch == activeBranch_) return;
  // Stored before any target is touched, so a callback that asks for the same branch again stops
  // at the check above.
  activeBranch_ = branch;
  // Applying targets runs callbacks that may switch again or edit the list: walk a copy, and
  // compare with the active branch as it is at each step.
  for (const auto& conditionBranch : std::vector(conditionBranches))
    if (conditionBranch) conditionBranch->SetSwitchResult(Switch::ResultOf(conditionBranch == activeBranch_));
  // The local pointer keeps the branch alive if a callback replaces defaultBranch meanwhile.
  if (const std::shared_ptr<Branch> fallback = defaultBranch)
    fallback->SetSwitchResult(Switch::ResultOf(fallback == activeBranch_));
  if (logInfo) {
    const auto found = std::find(conditionBranches.begin(), conditionBranches.end(), activeBranch_);
    const int index =
        found == conditionBranches.end() || !activeBranch_ ? -1 : static_cast<int>(found - conditionBranches.begin());
    engine::Log::InfoFormat(this, "ActiveBranch set to {0}, index = {1}",
                            activeBranch_ ? activeBranch_->ToString() : std::string("null"), index);
  }
}

void BranchSwitch::Awake() {
  if (enabled() && initialSwitchOn == Switch::InitialSwitchTiming::Creation) BranchSwitchTargets();
}

void BranchSwitch::Start() {
  if (initialSwitchOn != Switch::InitialSwitchTiming::Start) return;
  BranchSwitchTargets();
  initialSwitchOnStartDone = true;
}

void BranchSwitch::OnEnable() {
  // With Start timing the first enable switches nothing and leaves it to Start; later enables
  // switch here. If Awake has already switched to the same branch, this call changes nothing.
  if (initialSwitchOn == Switch::InitialSwitchTiming::Creation || initialSwitchOnStartDone) BranchSwitchTargets();
  // All removals first, so that a condition shared by two branches keeps one registration each.
  for (const auto& branch : conditionBranches)
    if (branch) branch->RemoveConditionChangedEvents(this, &BranchSwitch::HandleConditionChanged);
  for (const auto& branch : conditionBranches)
    if (branch) branch->AddConditionChangedEvents(this, &BranchSwitch::HandleConditionChanged);
}

void BranchSwitch::OnDisable() {
  for (const auto& branch : conditionBranches)
    if (branch) branch->RemoveConditionChangedEvents(this, &BranchSwitch::HandleConditionChanged);
  // With no active branch, the next enable gets past the equality check and applies the targets
  // afresh.
  activeBranch_.reset();
  if (defaultBranch) defaultBranch->ClearSwitchResult();
  for (const auto& branch : conditionBranches)
    if (branch) branch->ClearSwitchResult();
}

void BranchSwitch::HandleConditionChanged(SwitchCondition*) {
  // As for Switch: a subscription left on a condition taken out of a branch must not drive a
  // switch that is off.
  if (!isActiveAndEnabled()) return;
  if (initialSwitchOn != Switch::InitialSwitchTiming::Start || initialSwitchOnStartDone) BranchSwitchTargets();
}

}  // namespace wx
