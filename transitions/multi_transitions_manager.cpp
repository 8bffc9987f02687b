/*
 * Passes one in or out move to a set of child managers and completes its own move when they have
 * finished. Both directions run through GroupTransit, which subscribes to the children's
 * completions and then moves each child that is present and not ignored. A completion comes back
 * through the handlers, which check the state of the whole set before completing the group.
 * Instant moves, and moves with no child to wait for, complete at the end of GroupTransit itself.
 */
#include "transitions/multi_transitions_manager.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"

namespace wx {

using Source = MultiTransitionsManager::ChildTransitionsSource;

namespace {
bool Contains(const std::vector<engine::Ref<TransitionManager>>& list, const TransitionManager* child) {
  return std::any_of(list.begin(), list.end(), [child](const auto& r) { return r == child; });
}

}  // namespace

// With Specify the public list itself is returned, so edits to it count at the next call; the
// other sources return the cached list.
const std::vector<engine::Ref<TransitionManager>>& MultiTransitionsManager::ChildList() {
  if (childrenSource == Source::Specify) return childTransitions;
  Built& built = autoChildTransitions_.value;
  if (built.done) return built.list;
  // Set apart from the list's contents, so a search that finds nothing is not repeated either.
  built.done = true;
  switch (childrenSource) {
    case Source::Children:
    case Source::ActiveChildren:
      for (engine::Transform* child : transform()->children()) {
        if (childrenSource == Source::ActiveChildren && !child->gameObject()->activeSelf()) continue;
        if (auto* manager = child->gameObject()->GetComponent<TransitionManager>()) built.list.push_back(manager);
      }
      break;
    case Source::GetComponentsInChildren:
    case Source::GetComponentsInChildrenIncludeInactive: {
      const bool includeInactive = childrenSource == Source::GetComponentsInChildrenIncludeInactive;
      // The search covers the group's own object too; without the test the group would move
      // itself.
      for (TransitionManager* manager : gameObject()->GetComponentsInChildren<TransitionManager>(includeInactive))
        if (manager != this) built.list.push_back(manager);
      break;
    }
    case Source::Specify:
      break;
  }
  return built.list;
}

bool MultiTransitionsManager::IsIgnored(const TransitionManager* child) const {
  return Contains(ignoredChildTransitions, child);
}

void MultiTransitionsManager::DoTransitionIn(bool instant, StateTypes) { GroupTransit(true, instant); }

void MultiTransitionsManager::DoTransitionOut(bool instant, StateTypes) { GroupTransit(false, instant); }

void MultiTransitionsManager::GroupTransit(bool isIn, bool instant) {
  // The children's moves may change the list (a completion handler that un-ignores a child), so
  // the move walks a copy.
  const std::vector<engine::Ref<TransitionManager>> children = ChildList();
  if (!instant) {
    // Each child once: a child that joins the list later is listened to as well, or the group
    // could wait for its completion for ever.
    auto& listened = listenedTo_.value;
    for (const auto& child : children) {
      // Without the second check, every animated move would add the handlers again.
      if (!child || Contains(listened, child.get())) continue;
      listened.push_back(child);
      child->TransitionInCompleted.Add(this, &MultiTransitionsManager::OnChildTransitionInCompleted);
      child->TransitionOutCompleted.Add(this, &MultiTransitionsManager::OnChildTransitionOutCompleted);
    }
  }
  bool moved = false;
  for (size_t i = 0; i < children.size(); ++i) {
    // Read when the child's turn comes, so a child destroyed by an earlier child's move shows up
    // as missing.
    TransitionManager* child = children[i].get();
    if (!child) {
      engine::Log::WarningFormat(this, "{0}.childTransition[{1}] is NULL!", this, static_cast<int>(i));
      continue;
    }
    // The ignored list is not copied, so a change made by an earlier child's handler counts for
    // the children still to come.
    if (IsIgnored(child)) continue;
    moved = true;
    // A child may complete inside this call; if it is the last one, its handler completes the
    // group before the loop ends.
    child->Transit(isIn, instant);
  }
  // The last child's completion completes the group; with no child to wait for (none listed, or
  // all missing or ignored) nothing else would.
  if (!instant && moved) return;
  if (isIn)
    TransitionInComplete(instant);
  else
    TransitionOutComplete(instant);
}

// Missing and ignored children don't count, so an empty set gives true.
bool MultiTransitionsManager::AllChildrenAre(StateTypes state) {
  for (const auto& child : ChildList())
    if (child && !IsIgnored(child.get()) && child->State() != state) return false;
  return true;
}

void MultiTransitionsManager::OnChildTransitionInCompleted(TransitionManager*, bool isInstant, StateTypes) {
  // The state test drops completions of children that moved on their own or finished after the
  // group turned round. The last child's instant flag is passed on as the group's.
  if (State() == StateTypes::TransitionIn && AllChildrenAre(StateTypes::In)) TransitionInComplete(isInstant);
}

void MultiTransitionsManager::OnChildTransitionOutCompleted(TransitionManager*, bool isInstant, StateTypes) {
  if (State() == StateTypes::TransitionOut && AllChildrenAre(StateTypes::Out)) TransitionOutComplete(isInstant);
}

void MultiTransitionsManager::IgnoreChildTransition(TransitionManager* child, bool autoTransit) {
  if (!child) return;
  if (!IsIgnored(child)) ignoredChildTransitions.push_back(child);
  if (autoTransit) child->TransitionOut(child->State() != StateTypes::In);
}

void MultiTransitionsManager::UnIgnoreChildTransition(TransitionManager* child, bool autoTransit) {
  if (!child) return;
  std::erase_if(ignoredChildTransitions, [child](const auto& r) { return r == child; });
  Built& built = autoChildTransitions_.value;
  // A list not built yet is left alone, and so is the one given with Specify; the child joins only
  // a list that is already cached.
  if (childrenSource != Source::Specify && built.done && !Contains(built.list, child)) built.list.push_back(child);
  if (!autoTransit) return;
  switch (State()) {
    case StateTypes::In:
      child->TransitionIn(true);
      break;
    case StateTypes::TransitionIn:
      // Animated, so the child plays its move while the group is still moving in.
      child->TransitionIn(false);
      break;
    case StateTypes::Out:
      child->TransitionOut(false);
      break;
    case StateTypes::Unkown:
    case StateTypes::TransitionOut:
      child->TransitionOut(true);
      break;
  }
}

}  // namespace wx
