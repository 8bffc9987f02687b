#pragma once
// Fsm<T,U>: a plain finite-state machine (not a component) owned by a T, whose states are
// identified by ids of type U (an integer or an enumeration). Every change runs in one fixed
// order, so that the owner, the states and outside listeners see the old state end and the new one
// begin:
//   StateEnd(old id), old state's EndState(new id), the new state becomes current,
//   StateBegin(new id), StateChange(new id, old id), new state's BeginState(old id).
// The default id (0, or the enumeration's value 0) stands for "no state"; states never use it.
//
// A change asked for while a change is running (from a listener or a state's own callback) waits
// until the running one has finished, and such changes then run in the order they were asked
// for. A machine whose listeners keep asking runs at most kMaxNestedChangesPerFrame of them in
// one frame and drops the rest with a warning.
#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/event.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"

namespace wx {

namespace fsm_detail {

// How a machine or a state holds its owner: a weak handle when the owner is an engine object,
// else a plain pointer (such an owner outlives what it owns).
template <class T>
class OwnerHandle {
 public:
  OwnerHandle() = default;
  OwnerHandle(T* owner) : owner_(owner) {}  // NOLINT: implicit on purpose
  T* get() const {
    if constexpr (std::is_base_of_v<engine::Object, T>)
      return owner_.get();
    else
      return owner_;
  }

 private:
  std::conditional_t<std::is_base_of_v<engine::Object, T>, engine::Ref<T>, T*> owner_{};
};

// A state held by a machine. A state that is an engine object reads as none once destroyed; any
// other state must outlive its registration.
template <class S>
class StateHandle {
 public:
  StateHandle() = default;
  explicit StateHandle(S* state) : state_(state) {
    if (const auto* object = dynamic_cast<const engine::Object*>(state)) life_ = object->record();
  }
  S* get() const { return state_ && (!life_ || life_->alive) ? state_ : nullptr; }
  // The same state, destroyed or not.
  bool Is(const S* state) const { return state_ == state; }

 private:
  S* state_ = nullptr;
  std::shared_ptr<engine::detail::ObjectRecord> life_;
};

// The context of the machine's log lines: the owner when it is an engine object.
template <class T>
const engine::Object* LogContext(T* owner) {
  if constexpr (std::is_base_of_v<engine::Object, T>)
    return owner;
  else
    return nullptr;
}

}  // namespace fsm_detail

template <class T, class U>
class IFsmState {
 public:
  virtual ~IFsmState() = default;
  // Must not change while the state is registered.
  virtual U StateId() const = 0;
  // Set by the machine when the state is added, cleared when it is removed.
  virtual T* Owner() const = 0;
  virtual void SetOwner(T* owner) = 0;
  // The state becomes current; the argument is the id of the state that was left.
  virtual void BeginState(U previousState) = 0;
  // The state stops being current; the argument is the id of the state being entered.
  virtual void EndState(U newState) = 0;
};

template <class T, class U>
class Fsm {
 public:
  using State = IFsmState<T, U>;
  using StateChangedEventHandler = std::function<void(U newStateId, U previousStateId)>;
  using StateGenericEventHandler = std::function<void(U stateId)>;

  // Changes asked for during changes that run in one frame, at most.
  static constexpr int kMaxNestedChangesPerFrame = 64;

  // (new id, previous id).
  engine::Event<U, U> StateChange;
  // The id of the state being entered.
  engine::Event<U> StateBegin;
  // The id of the state being left.
  engine::Event<U> StateEnd;

  explicit Fsm(T* owner) : owner_(owner) {}
  Fsm(const Fsm&) = delete;
  Fsm& operator=(const Fsm&) = delete;

  T* Owner() const { return owner_.get(); }

  // The current state's id; the default id while there is no current state.
  U CurrentStateId() const {
    const State* current = currentState_.get();
    return current ? current->StateId() : U{};
  }
  State* CurrentState() const { return currentState_.get(); }

  void AddStates(const std::vector<State*>& states) {
    for (State* state : states) AddState(state);
  }
  // Hands the state the owner and registers it under its id, in place of any state registered
  // under that id before (which is not told and keeps its owner).
  void AddState(State* state) {
    if (!state) return;
    if (state->StateId() == U{}) {
      engine::Log::ErrorFormat(fsm_detail::LogContext(owner_.get()),
                               "Cannot add a state with the ID {0}: that ID stands for no state.", U{});
      return;
    }
    state->SetOwner(owner_.get());
    states_[state->StateId()] = fsm_detail::StateHandle<State>(state);
  }
  // Unregisters the state, takes it off the stack and clears its owner. A current state stays
  // current until the next change ends it.
  void RemoveState(State* state) {
    if (!state) return;
    auto it = states_.find(state->StateId());
    if (it == states_.end()) return;
    states_.erase(it);
    std::erase_if(stackedStates_, [state](const fsm_detail::StateHandle<State>& s) { return s.Is(state); });
    state->SetOwner(nullptr);
  }
  // The registered state with that id, or none.
  State* GetState(U stateId) const {
    auto it = states_.find(stateId);
    return it == states_.end() ? nullptr : it->second.get();
  }
  bool IsInState(U stateId) const {
    const State* current = currentState_.get();
    return current && GetState(stateId) == current;
  }

  // Nothing happens when the state is current already.
  void GotoState(U newStateId) { Ask({Request::Kind::Goto, newStateId, false}); }
  // The change runs even when the state is current.
  void ForceGotoState(U newStateId) { Ask({Request::Kind::Goto, newStateId, true}); }
  // Goes to the state, then records the state that is current on the stack.
  void PushState(U newStateId) { Ask({Request::Kind::Push, newStateId, false}); }
  // Take the top of the stack off and go to it; they return that state. One asked for during a
  // change runs after it and returns none.
  State* PopState() { return Ask({Request::Kind::Pop, U{}, false}); }
  State* ForcePopState() { return Ask({Request::Kind::Pop, U{}, true}); }

  // The stack, bottom first (empty before the first push).
  std::vector<State*> StackedStates() const {
    std::vector<State*> out;
    for (const auto& state : stackedStates_) out.push_back(state.get());
    return out;
  }

 private:
  struct Request {
    enum class Kind { Goto, Push, Pop };
    Kind kind;
    U id;
    bool force;
  };

  State* Ask(const Request& request) {
    if (changing_) {
      pending_.push_back(request);
      return nullptr;
    }
    State* result = Run(request);
    RunPending();
    return result;
  }

  State* Run(const Request& request) {
    changing_ = true;
    State* result = nullptr;
    switch (request.kind) {
      case Request::Kind::Goto:
        GotoStateById(request.id, request.force);
        break;
      case Request::Kind::Push:
        GotoStateById(request.id, false);
        if (State* current = currentState_.get()) stackedStates_.emplace_back(current);
        break;
      case Request::Kind::Pop:
        result = Pop(request.force);
        break;
    }
    changing_ = false;
    return result;
  }

  // The changes asked for meanwhile, in order, within this frame's budget.
  void RunPending() {
    const int frame = engine::Time().frameCount();
    if (frame != budgetFrame_) {
      budgetFrame_ = frame;
      nestedThisFrame_ = 0;
    }
    while (!pending_.empty()) {
      if (nestedThisFrame_ >= kMaxNestedChangesPerFrame) {
        engine::Log::WarningFormat(
            fsm_detail::LogContext(owner_.get()),
            "Dropped {0} state changes asked for while changing state: at most {1} run in one frame.",
            static_cast<int>(pending_.size()), kMaxNestedChangesPerFrame);
        pending_.clear();
        return;
      }
      ++nestedThisFrame_;
      const Request next = pending_.front();
      pending_.pop_front();
      Run(next);
    }
  }

  void GotoStateById(U newStateId, bool force) {
    State* state = GetState(newStateId);
    if (!state) {
      engine::Log::ErrorFormat(fsm_detail::LogContext(owner_.get()),
                               "Fail to go to state[{0}] because no state with this ID added.", newStateId);
      return;
    }
    Transit(state, force);
  }

  State* Pop(bool force) {
    State* top = nullptr;
    while (!top && !stackedStates_.empty()) {
      top = stackedStates_.back().get();  // a destroyed state counts as gone
      stackedStates_.pop_back();
    }
    if (!top) {
      engine::Log::Warning("No state to pop!", fsm_detail::LogContext(owner_.get()));
      return nullptr;
    }
    Transit(top, force);
    return top;
  }

  void Transit(State* newState, bool force) {
    State* current = currentState_.get();
    if (newState == current && !force) return;
    const U newId = newState ? newState->StateId() : U{};
    const U oldId = current ? current->StateId() : U{};
    StateEnd.Invoke(oldId);
    // The listeners may have destroyed either state.
    if ((current = currentState_.get())) current->EndState(newId);
    currentState_ = fsm_detail::StateHandle<State>(newState);
    StateBegin.Invoke(newId);
    StateChange.Invoke(newId, oldId);
    if (State* entered = currentState_.get()) entered->BeginState(oldId);
  }

  fsm_detail::OwnerHandle<T> owner_;
  fsm_detail::StateHandle<State> currentState_;
  std::vector<fsm_detail::StateHandle<State>> stackedStates_;
  std::map<U, fsm_detail::StateHandle<State>> states_;
  std::deque<Request> pending_;
  bool changing_ = false;
  int budgetFrame_ = -1;
  int nestedThisFrame_ = 0;
};

}  // namespace wx
