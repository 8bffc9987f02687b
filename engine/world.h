#pragma once
// The World holds everything that a game instance would keep in statics. The current world is
// thread-local and switchable, so two game instances can run side by side in one process.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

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

 private:
  friend class WorldScope;
  int lastInstanceId_ = 0;
  std::unordered_map<const void*, std::shared_ptr<void>> slots_;
  std::vector<std::shared_ptr<void>> slotOrder_;
};

// Makes a world current on this thread for the scope's lifetime.
class WorldScope {
 public:
  explicit WorldScope(World& world);
  ~WorldScope();
  WorldScope(const WorldScope&) = delete;
  WorldScope& operator=(const WorldScope&) = delete;

 private:
  World* previous_;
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

}  // namespace engine
