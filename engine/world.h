#pragma once
// The World holds everything that a game instance would keep in statics: scene objects, clock,
// routines, scenes, resources and the per-world state of game code. The current world is
// thread-local and switchable, so two game instances can run side by side in one process.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/clock.h"
#include "engine/event.h"
#include "engine/input/input_devices.h"
#include "engine/main_thread_queue.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/routine.h"

namespace engine {

class Object;
class GameObject;
class Component;
class Behaviour;
class Transform;
class SceneManager;
class Resources;
class LogHub;
class TweenRunner;

// Names one of the world's hooks, for removing it. The empty id names none.
struct HookId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const HookId&) const = default;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of this thread: the innermost WorldScope, else a default world of the thread.
  static World& Current();
  static bool HasCurrent();

  int NextInstanceId() { return ++lastInstanceId_; }

  Clock& time() { return clock_; }
  RoutineScheduler& routines() { return *routines_; }
  // The running tweens (engine/tween/tween.h).
  TweenRunner& tweens() { return *tweens_; }
  SceneManager& scenes() { return *scenes_; }
  Resources& resources() { return *resources_; }
  // The world's log sinks (safe from any thread).
  LogHub& log() { return *log_; }
  // The key-value preference store (saved on quit and on Save).
  Preferences& prefs() { return prefs_; }
  // Work that other threads hand to the main thread; drained at the start of every frame.
  MainThreadQueue& mainThread() { return mainThread_; }
  Platform& platform() { return platform_; }
  // The world's random source (seed it for repeatable runs; its state can be saved and restored).
  Random& random() { return random_; }
  Screen& screen() { return screen_; }
  // Keyboard, mouse, touches, axes and pads; fed by tests or a front end, advanced every frame.
  InputDevices& input() { return input_; }

  // One frame, in this order: clock; physics steps (FixedUpdate, physics hooks, routines waiting
  // for the step); pending Starts; Update, then the tweens; routines waiting a frame, seconds or a
  // condition; the hooks before LateUpdate (constraints); LateUpdate; drawing hooks; routines waiting for the end of
  // the frame; deferred destruction and scene loads.
  void Tick(float deltaSeconds);
  // Ticks with `step` until `seconds` have passed (the last frame may be shorter).
  void RunFor(float seconds, float step);
  void RunFrames(int frames, float step);
  bool InFrame() const { return inFrame_; }

  // Scene objects. A child is made in its parent's world.
  GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
  // The same with a T as the object's transform: CreateGameObject<RectTransform>("Panel", canvas).
  template <class T>
  GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
  // Deferred to the end of the frame; after `delaySeconds` of scaled time when given. An object
  // of another world is destroyed by its own world.
  void Destroy(Object* object, float delaySeconds = 0);
  void DestroyImmediate(Object* object);
  // Survives single scene loads (applies to the object's root).
  void DontDestroyOnLoad(GameObject* object);

  // Queries, in creation order. They pass over objects hidden from queries.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // The first active object with this name.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  const std::vector<GameObject*>& gameObjects() const { return objects_; }

  // Hooks of the frame that later layers (physics, front ends) use. Each returns the id that
  // RemoveHook takes (none for an empty hook). The hooks of a kind run in the order added, over
  // the list as it stands when they begin: one added meanwhile first runs the next time.
  HookId AddPhysicsStepHook(std::function<void()> hook) { return AddHook(physicsHooks_, std::move(hook)); }
  HookId AddDrawHook(std::function<void()> hook) { return AddHook(drawHooks_, std::move(hook)); }
  // Work after Update and the routines, before LateUpdate (the constraints use it).
  HookId AddPreLateUpdateHook(std::function<void()> hook) { return AddHook(preLateUpdateHooks_, std::move(hook)); }
  // Work to run at the start of the next frame (used by the main-thread queue).
  HookId AddFrameStartHook(std::function<void()> hook) { return AddHook(frameStartHooks_, std::move(hook)); }
  // Removes a hook of any kind; one removed while the hooks run is not called again in that run.
  // False when the id names no hook of this world.
  bool RemoveHook(HookId id);

  // The application's focus, pause and quit notifications reach every live behaviour.
  void SetApplicationFocus(bool focused);
  void SetApplicationPause(bool paused);
  void Quit();
  bool isQuitting() const { return quitting_; }
  // Runs when Quit is called, after the behaviours were told.
  HookId AddQuitHook(std::function<void()> hook) { return AddHook(quitHooks_, std::move(hook)); }

  // State that game code would keep in a static, one per world (see PerWorld).
  template <class T>
  T& Slot(const void* key) {
    auto it = slots_.find(key);
    if (it == slots_.end()) {
      auto holder = std::make_shared<T>();
      T& ref = *holder;
      slots_.emplace(key, holder);
      slotOrder_.push_back(std::move(holder));
      return ref;
    }
    return *static_cast<T*>(it->second.get());
  }

  // Lifecycle plumbing for GameObject and Behaviour.
  void OnComponentAttached(Component* component);
  // The object's transform was replaced: the old one is destroyed.
  void OnTransformReplaced(Transform* old, Transform* fresh);
  void RefreshActive(GameObject* root);
  void OnBehaviourEnabledChanged(Behaviour* behaviour);
  void DestroySceneObjects(int sceneHandle);

 private:
  friend class WorldScope;
  void RunStarts();
  // Awake (once), OnEnable when enabled, and the queued Start; and the reverse.
  void Wake(Behaviour* behaviour);
  void Disable(Behaviour* behaviour);
  void FlushDestroyed();
  void DestroyNow(Object* object);
  void DestroyGameObjectNow(GameObject* go);
  void DestroyComponentNow(Component* component);
  void Compact();
  // The frame's passes, each over its own list of the behaviours that may override its hook.
  enum Pass { kFixedUpdatePass = 0, kUpdatePass = 1, kLateUpdatePass = 2 };
  template <class F>
  void ForEachBehaviour(Pass pass, F&& f);
  void ForgetBehaviour(Behaviour* behaviour);

  int lastInstanceId_ = 0;
  Clock clock_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TweenRunner> tweens_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<LogHub> log_;
  Preferences prefs_;
  MainThreadQueue mainThread_;
  Platform platform_;
  Random random_;
  Screen screen_;
  InputDevices input_;
  std::vector<GameObject*> objects_;  // owned, creation order; null once destroyed
  std::vector<Behaviour*> behaviours_;  // creation order; null once destroyed
  std::vector<Behaviour*> passes_[3];   // creation order; null once destroyed or known not to override
  std::vector<Component*> components_;  // creation order; null once destroyed
  std::vector<Ref<Behaviour>> pendingStarts_;
  struct PendingDestroy {
    std::shared_ptr<void> record;  // keeps the liveness record to tell whether it is still there
    Object* object;
    double dueTime;
  };
  std::vector<PendingDestroy> pendingDestroys_;
  // A hook stays readable while a run that holds it goes on, and a removed one says so.
  struct Hook {
    std::uint64_t id = 0;
    std::function<void()> fn;
    bool removed = false;
  };
  using Hooks = detail::SnapshotList<std::shared_ptr<Hook>>;
  HookId AddHook(Hooks& hooks, std::function<void()> fn);
  static void RunHooks(const Hooks& hooks);
  Hooks physicsHooks_, preLateUpdateHooks_, drawHooks_, frameStartHooks_, quitHooks_;
  std::uint64_t lastHookId_ = 0;
  bool inFrame_ = false;
  bool quitting_ = false;
  bool needsCompact_ = false;
  std::unordered_map<const void*, std::shared_ptr<void>> slots_;
  std::vector<std::shared_ptr<void>> slotOrder_;
};

// A value of T per world: `static PerWorld<Table> table; table->Add(...)` reads and writes the
// current world's own Table, created on first use and dropped with the world.
template <class T>
class PerWorld {
 public:
  T& Get() const { return World::Current().template Slot<T>(this); }
  T* operator->() const { return &Get(); }
  T& operator*() const { return Get(); }
};

// Shorthands: the current world's clock; destruction by the object's own world.
inline Clock& Time() { return World::Current().time(); }
inline void Destroy(Object* object, float delaySeconds = 0) {
  if (IsAlive(object)) object->OwnerWorld().Destroy(object, delaySeconds);
}
inline void DestroyImmediate(Object* object) {
  if (IsAlive(object)) object->OwnerWorld().DestroyImmediate(object);
}

}  // namespace engine

#include "engine/game_object.h"

namespace engine {

template <class T>
GameObject* World::CreateGameObject(std::string name, GameObject* parent) {
  static_assert(std::is_base_of_v<Transform, T>, "an object's transform is a kind of Transform");
  GameObject* go = CreateGameObject(std::move(name), parent);
  WorldScope scope(go->world());  // the transform belongs to the object's world
  go->ReplaceTransform(new T(), false);
  return go;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (Component* c : components_)
    if (c && (includeInactive || c->gameObject()->activeInHierarchy()) && !c->gameObject()->hiddenInHierarchy())
      if (T* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : components_)
    if (c && (includeInactive || c->gameObject()->activeInHierarchy()) && !c->gameObject()->hiddenInHierarchy())
      if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

}  // namespace engine
