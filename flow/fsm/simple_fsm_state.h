#pragma once
// The two ready bases of Fsm states: SimpleFsmState for states that are plain objects, and
// SimpleFsmStateBehavior for states that are components and are enabled exactly while current.
#include "engine/component.h"
#include "flow/fsm/fsm.h"

namespace wx {

template <class T, class U>
class SimpleFsmState : public IFsmState<T, U> {
 public:
  T* Owner() const final { return owner.get(); }
  void SetOwner(T* value) final { owner = value; }

 protected:
  fsm_detail::OwnerHandle<T> owner;
};

template <class T, class U>
class SimpleFsmStateBehavior : public engine::Behaviour, public IFsmState<T, U> {
 public:
  T* Owner() const final { return owner.get(); }
  void SetOwner(T* value) final { owner = value; }

  void BeginState(U /*previousState*/) override { SetEnabled(true); }
  void EndState(U /*newState*/) override { SetEnabled(false); }

  // Called by authoring tools when the component is added or reset: a state starts disabled.
  void Reset() { SetEnabled(false); }

 protected:
  fsm_detail::OwnerHandle<T> owner;
};

}  // namespace wx
