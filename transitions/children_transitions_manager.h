#pragma once
// A group that staggers its children: before each group move, the child at list position i gets
// delays of i steps (counted from the end for the out move with inverseStepForOut, so that the
// last child leaves first). The delays stay written in the children.
#include "transitions/multi_transitions_manager.h"

namespace wx {

class ChildrenTransitionsManager : public MultiTransitionsManager {
 public:
  float childDelayInStep = 0;
  float childDelayOutStep = 0;
  bool inverseStepForOut = false;

 protected:
  void DoTransitionIn(bool instant, StateTypes prevStateType) override;
  void DoTransitionOut(bool instant, StateTypes prevStateType) override;

 private:
  void SetChildDelays(bool inverse);
};

}  // namespace wx
