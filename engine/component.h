#pragma once
// Components attach to scene objects; behaviours are the components with a lifecycle.
#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

namespace detail {
struct Copier;  // Instantiate's copying of scene objects
}

class GameObject;
class Transform;
class World;

class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  World& world() const { return *world_; }
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  void SendMessage(std::string_view name, const std::any& arg = {}) const;

  // A component's name is its object's name.
  const std::string& name() const override;
  void SetName(std::string name) override;

 protected:
  Component();
  Component(const Component& other);

 private:
  friend class GameObject;
  friend class World;
  friend struct detail::Copier;
  friend class Behaviour;
  GameObject* gameObject_ = nullptr;
  World* world_ = nullptr;
  // How to copy this component for Instantiate (set by AddComponent for copyable types).
  using Cloner = Component* (*)(const Component&);
  Cloner cloner_ = nullptr;
  // Itself when it is a behaviour (set by Behaviour's constructors), so that the world tells the
  // two apart without a cast.
  Behaviour* asBehaviour_ = nullptr;
  // Its slot in the world's list of components.
  int worldIndex_ = -1;
  bool destroyed_ = false;
};

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Routines.
  RoutineHandle StartRoutine(Routine routine);
  RoutineHandle StartRoutine(std::string name, Routine routine);
  void StopRoutine(const RoutineHandle& routine);
  // Stops only the routines that were started under this name; "" stops nothing, since routines
  // started without a name are never matched by a name.
  void StopRoutine(std::string_view name);
  void StopAllRoutines();
  // Calls `fn` after `seconds` of scaled time (a routine: it ends with the object's routines).
  RoutineHandle Invoke(std::function<void()> fn, float seconds);
  void CancelInvoke();
  bool IsInvoking() const;
  // Whether a routine started on it has not ended yet.
  bool HasRunningRoutines() const { return routineCount_ > 0; }

  // Lifecycle, called by the world.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The empty defaults mark the behaviour as one the frame's pass can leave out.
  virtual void Update() { hasUpdate_ = false; }
  virtual void LateUpdate() { hasLateUpdate_ = false; }
  virtual void FixedUpdate() { hasFixedUpdate_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  bool HasAwoken() const { return awoken_; }
  bool HasStarted() const { return started_; }

 protected:
  // Adds a handler to an event (an Event or a scene event's listeners; what their Connect takes)
  // for as long as the behaviour stays enabled: it is removed once the behaviour is disabled,
  // after its OnDisable, or destroyed. So OnEnable says what the behaviour listens to, and no
  // OnDisable takes it out again. Called while the behaviour is not enabled (before its OnEnable
  // or after its OnDisable), it adds nothing.
  template <class E, class... A>
  void ListenWhileEnabled(E& event, A&&... handler) {
    if (enableCalled_) whileEnabled_.push_back(event.Connect(std::forward<A>(handler)...));
  }

  Behaviour() { asBehaviour_ = this; }
  // A copy keeps `enabled` and starts its lifecycle afresh.
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) { asBehaviour_ = this; }

 private:
  friend class World;
  friend class GameObject;
  friend class RoutineScheduler;
  // Whether the frame's passes call it: started, enabled and on an object active in the
  // hierarchy. Kept by the world as each of those changes.
  void RefreshUpdating();
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool startQueued_ = false;
  bool updating_ = false;
  // The frame hooks it overrides; cleared the first time the empty default runs.
  bool hasUpdate_ = true;
  bool hasLateUpdate_ = true;
  bool hasFixedUpdate_ = true;
  int updateIndex_ = -1;  // slot in the world's behaviour list
  // Slots in the world's lists of the frame's passes (FixedUpdate, Update, LateUpdate); -1 once
  // it is known not to override the hook.
  int passIndex_[3] = {-1, -1, -1};
  // Routines started on it that have not ended.
  int routineCount_ = 0;
  // What it listens to until it is disabled (ListenWhileEnabled).
  std::vector<Connection> whileEnabled_;
};

}  // namespace engine
