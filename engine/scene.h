#pragma once
// Scenes: a registry of builders by name and build index; single and additive loads, at once or
// asynchronously with progress and an activation switch; objects that survive single loads.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/result.h"

namespace engine {

class GameObject;
class World;

enum class LoadSceneMode { Single = 0, Additive = 1 };

// A loaded (or once loaded) scene of the current world, by handle.
class Scene {
 public:
  Scene() = default;
  explicit Scene(int handle) : handle_(handle) {}
  int handle() const { return handle_; }
  bool IsValid() const;
  bool isLoaded() const;
  const std::string& name() const;
  int buildIndex() const;
  std::vector<GameObject*> GetRootGameObjects() const;
  bool operator==(const Scene& other) const { return handle_ == other.handle_; }

 private:
  int handle_ = 0;
};

class AsyncOperation {
 public:
  // 0..0.9 while loading; stays at 0.9 until activation is allowed; 1 when done.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  Event<AsyncOperation&> completed;

 private:
  friend class SceneManager;
  std::string sceneName;
  LoadSceneMode mode = LoadSceneMode::Single;
  float progress_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  explicit SceneManager(World& world);
  ~SceneManager();

  // Registers a scene; its build index is its place in registration order.
  void Register(std::string name, Builder builder);
  bool IsRegistered(std::string_view name) const;
  int sceneCountInBuildSettings() const { return static_cast<int>(registry_.size()); }
  std::string NameOfBuildIndex(int buildIndex) const;

  // Inside a frame the load happens at the frame's end; outside a frame at once.
  Status LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  Status LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // None when the scene is not registered.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // None when no scene has that build index.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  Status UnloadScene(std::string_view name);
  // How far an asynchronous load advances each frame (default: to 0.9 in one frame).
  float asyncProgressPerFrame = 0.9f;

  Scene GetActiveScene() const { return Scene(active_); }
  // The scaled game time at which the last Single load (or the first load) began: what the time
  // since the level was loaded counts from.
  float activeSceneLoadTime() const { return activeLoadTime_; }
  bool SetActiveScene(Scene scene);
  Scene GetSceneByName(std::string_view name) const;
  Scene GetSceneAt(int index) const;
  int sceneCount() const;
  // The scene that holds objects marked to survive loads.
  Scene dontDestroyOnLoadScene() const { return Scene(kSurvivorsHandle); }

  Event<Scene, LoadSceneMode> sceneLoaded;
  Event<Scene> sceneUnloaded;
  // (previous active scene, new active scene)
  Event<Scene, Scene> activeSceneChanged;

  // Hooks around the first scene load of the world.
  void AddBeforeFirstSceneLoad(std::function<void()> hook) { beforeFirst_.push_back(std::move(hook)); }
  void AddAfterFirstSceneLoad(std::function<void()> hook) { afterFirst_.push_back(std::move(hook)); }

  // Frame end: pending loads and asynchronous progress.
  void ProcessFrameEnd();

  struct SceneData {
    int handle;
    std::string name;
    int buildIndex;
    bool loaded;
  };
  const SceneData* Data(int handle) const;
  std::vector<GameObject*> RootsOf(int handle) const;

  // The scene that new root objects go into: the one being built during a load, else the active.
  int creationScene() const { return building_ ? building_ : active_; }

  static constexpr int kSurvivorsHandle = -1;

 private:
  struct Entry {
    std::string name;
    Builder builder;
  };
  const Entry* FindEntry(std::string_view name) const;
  // The name of the scene at the build index; empty, with the engine's error (also written to
  // `error` when given), when there is none.
  std::string NameToLoad(int buildIndex, std::string* error) const;
  void DoLoad(const std::string& name, LoadSceneMode mode);
  void RaiseActiveChanged(int previous);

  World& world_;
  float activeLoadTime_ = 0;
  std::vector<Entry> registry_;
  std::vector<SceneData> scenes_;
  int active_ = 0;
  int building_ = 0;
  int nextHandle_ = 1;
  bool firstLoadDone_ = false;
  struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
  };
  std::vector<PendingLoad> pending_;
  std::vector<std::shared_ptr<AsyncOperation>> async_;
  std::vector<std::function<void()>> beforeFirst_, afterFirst_;
};

// Boot-time registrations that every world applies at its first scene load (an immutable table
// filled by static registration objects).
struct StartupHooks {
  static void AddBeforeFirstSceneLoad(void (*fn)());
  static void AddAfterFirstSceneLoad(void (*fn)());
  static const std::vector<void (*)()>& Before();
  static const std::vector<void (*)()>& After();
};

}  // namespace engine
