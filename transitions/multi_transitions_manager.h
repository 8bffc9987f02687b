#pragma once
// Moves a set of child managers together and completes once they all have.
#include <vector>

#include "engine/enum_names.h"
#include "engine/object.h"
#include "transitions/transition_manager.h"

namespace wx {

class MultiTransitionsManager : public TransitionManager {
 public:
  enum class ChildTransitionsSource : std::int32_t {
    Specify = 0,                                 // the list childTransitions
    Children = 1,                                // the manager of each direct child, in child order
    ActiveChildren = 2,                          // the same, only children whose own flag is on
    GetComponentsInChildren = 3,                 // every manager below, in active objects, depth first
    GetComponentsInChildrenIncludeInactive = 4,  // the same, inactive objects too
  };
  ENGINE_ENUM_NAMES(ChildTransitionsSource, "MultiTransitionsManager.ChildTransitionsSource", Specify, Children,
                    ActiveChildren, GetComponentsInChildren, GetComponentsInChildrenIncludeInactive)

  ChildTransitionsSource childrenSource = ChildTransitionsSource::Specify;
  std::vector<engine::Ref<TransitionManager>> childTransitions;
  // Children the group leaves alone.
  std::vector<engine::Ref<TransitionManager>> ignoredChildTransitions;

  // Adds the child to the ignored ones; with autoTransit sends it out (at once unless it is In).
  void IgnoreChildTransition(TransitionManager* child, bool autoTransit = false);
  void IgnoreChildTransitionAndAutoTransit(TransitionManager* child) { IgnoreChildTransition(child, true); }
  // Takes the child back into the group; with autoTransit brings it to the group's state.
  void UnIgnoreChildTransition(TransitionManager* child, bool autoTransit = false);
  void UnIgnoreChildTransitionAndAutoTransit(TransitionManager* child) { UnIgnoreChildTransition(child, true); }

 protected:
  void DoTransitionIn(bool instant, StateTypes prevStateType) override;
  void DoTransitionOut(bool instant, StateTypes prevStateType) override;
  // The children in use: the serialized list, or for the other sources the list built on first
  // use and then kept (later changes of the hierarchy are not seen).
  const std::vector<engine::Ref<TransitionManager>>& ChildList();

 private:
  void GroupTransit(bool isIn, bool instant);
  bool IsIgnored(const TransitionManager* child) const;
  // Every present child that the group does not ignore is in this state.
  bool AllChildrenAre(StateTypes state);
  void OnChildTransitionInCompleted(TransitionManager* child, bool isInstant, StateTypes prevStateType);
  void OnChildTransitionOutCompleted(TransitionManager* child, bool isInstant, StateTypes prevStateType);

  struct Built {
    bool done = false;
    std::vector<engine::Ref<TransitionManager>> list;
  };
  detail::FreshOnCopy<Built> autoChildTransitions_;
  // The children whose completions this group listens to.
  detail::FreshOnCopy<std::vector<engine::Ref<TransitionManager>>> listenedTo_;
};

}  // namespace wx
