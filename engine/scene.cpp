/*
 * Keeps a world's scenes as two lists, the registered builders and a record of every scene loaded
 * so far, and raises events as they change. A Scene holds just a handle and looks itself up in the
 * current world on each query. Loads by name or index all end in DoLoad, either at once or through
 * queues that ProcessFrameEnd drains. Unloading destroys a scene's objects but only clears the
 * loaded flag on its record, so old handles stay valid and are not reused. The survivors scene is
 * passed over by unloading, counting and name lookup.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/internal_log.h"
#include "engine/world.h"

namespace engine {

namespace {
const std::string kEmpty;
// The list is a function-local static so that registration objects in other files can add hooks
// during static initialisation, whatever order the files are initialised in.
std::vector<void (*)()>& BeforeHooks() {
  static std::vector<void (*)()> hooks;
  return hooks;
}
std::vector<void (*)()>& AfterHooks() {
  static std::vector<void (*)()> hooks;
  return hooks;
}
}  // namespace

void StartupHooks::AddBeforeFirstSceneLoad(void (*fn)()) { BeforeHooks().push_back(fn); }
void StartupHooks::AddAfterFirstSceneLoad(void (*fn)()) { AfterHooks().push_back(fn); }
const std::vector<void (*)()>& StartupHooks::Before() { return BeforeHooks(); }
const std::vector<void (*)()>& StartupHooks::After() { return AfterHooks(); }

// ---- Scene --------------------------------------------------------------------------------

bool Scene::IsValid() const { return World::Current().scenes().Data(handle_) != nullptr; }

bool Scene::isLoaded() const {
  auto* d = World::Current().scenes().Data(handle_);
  return d && d->loaded;
}

// The reference points into the manager's scene list, which may reallocate when a scene is added;
// copy the name to keep it across a load.
const std::string& Scene::name() const {
  auto* d = World::Current().scenes().Data(handle_);
  return d ? d->name : kEmpty;
}

int Scene::buildIndex() const {
  auto* d = World::Current().scenes().Data(handle_);
  return d ? d->buildIndex : -1;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const { return World::Current().scenes().RootsOf(handle_); }

// ---- SceneManager -------------------------------------------------------------------------

SceneManager::SceneManager(World& world) : world_(world) {
  // Objects made before any load live in an untitled scene.
  scenes_.push_back({nextHandle_, "", -1, true});
  // The untitled scene gets handle 1. Handle 0 is never given out, so a default Scene matches no
  // record.
  active_ = nextHandle_++;
  scenes_.push_back({kSurvivorsHandle, "DontDestroyOnLoad", -1, true});
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, Builder builder) {
  for (auto& e : registry_)
    if (e.name == name) {
      // Replacing the builder in place keeps the scene's build index and leaves names unique.
      e.builder = std::move(builder);
      return;
    }
  registry_.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) const { return FindEntry(name) != nullptr; }

std::string SceneManager::NameOfBuildIndex(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(registry_.size())) return {};
  return registry_[static_cast<size_t>(buildIndex)].name;
}

const SceneManager::Entry* SceneManager::FindEntry(std::string_view name) const {
  for (const auto& e : registry_)
    if (e.name == name) return &e;
  return nullptr;
}

const SceneManager::SceneData* SceneManager::Data(int handle) const {
  for (const auto& d : scenes_)
    if (d.handle == handle) return &d;
  return nullptr;
}

std::vector<GameObject*> SceneManager::RootsOf(int handle) const {
  std::vector<GameObject*> out;
  for (GameObject* go : world_.gameObjects())
    if (go && go->sceneHandle() == handle && !go->transform()->parent()) out.push_back(go);
  return out;
}

Status SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  if (!FindEntry(name)) {
    std::string message =
        "Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build settings";
    detail::EngineError(message);
    return Error{message};
  }
  // Success inside a frame means only that the load is queued; the scene has no record until
  // ProcessFrameEnd runs.
  if (world_.InFrame())
    pending_.push_back({std::string(name), mode});
  else
    DoLoad(std::string(name), mode);
  return {};
}

std::string SceneManager::NameToLoad(int buildIndex, std::string* error) const {
  std::string name = NameOfBuildIndex(buildIndex);
  if (name.empty()) {
    std::string message = "Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded";
    detail::EngineError(message);
    if (error) *error = std::move(message);
  }
  return name;
}

Status SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  std::string error;
  std::string name = NameToLoad(buildIndex, &error);
  if (name.empty()) return Error{error};
  return LoadScene(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  if (!FindEntry(name)) {
    detail::EngineError("Scene '" + std::string(name) +
                        "' couldn't be loaded because it has not been added to the build settings");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = std::string(name);
  op->mode = mode;
  async_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  std::string name = NameToLoad(buildIndex, nullptr);
  if (name.empty()) return nullptr;
  return LoadSceneAsync(name, mode);
}

Status SceneManager::UnloadScene(std::string_view name) {
  for (auto& d : scenes_) {
    if (d.handle == kSurvivorsHandle || !d.loaded || d.name != name) continue;
    // The handle is copied and the record searched for again below, because d would dangle if
    // scenes_ grew while the objects are destroyed.
    int handle = d.handle;
    world_.DestroySceneObjects(handle);
    for (auto& e : scenes_)
      if (e.handle == handle) e.loaded = false;
    sceneUnloaded.Invoke(Scene(handle));
    if (active_ == handle) {
      int previous = active_;
      active_ = 0;
      // The first scene still loaded takes over. With none left active_ stays 0, and the next load
      // becomes active even if it is additive.
      for (auto& e : scenes_)
        if (e.loaded && e.handle != kSurvivorsHandle) {
          active_ = e.handle;
          break;
        }
      RaiseActiveChanged(previous);
    }
    return {};
  }
  return Error{"Scene '" + std::string(name) + "' is not loaded"};
}

bool SceneManager::SetActiveScene(Scene scene) {
  auto* d = Data(scene.handle());
  if (!d || !d->loaded || d->handle == kSurvivorsHandle) return false;
  if (active_ == scene.handle()) return true;
  int previous = active_;
  active_ = scene.handle();
  RaiseActiveChanged(previous);
  return true;
}

void SceneManager::RaiseActiveChanged(int previous) { activeSceneChanged.Invoke(Scene(previous), Scene(active_)); }

Scene SceneManager::GetSceneByName(std::string_view name) const {
  for (const auto& d : scenes_)
    if (d.loaded && d.handle != kSurvivorsHandle && d.name == name) return Scene(d.handle);
  return Scene();
}

// The index counts loaded scenes only: with handle 1 unloaded and 2 and 3 loaded, index 1 gives
// handle 3. An index out of range gives an invalid Scene.
Scene SceneManager::GetSceneAt(int index) const {
  int i = 0;
  for (const auto& d : scenes_) {
    if (!d.loaded || d.handle == kSurvivorsHandle) continue;
    if (i++ == index) return Scene(d.handle);
  }
  return Scene();
}

int SceneManager::sceneCount() const {
  int n = 0;
  for (const auto& d : scenes_)
    if (d.loaded && d.handle != kSurvivorsHandle) ++n;
  return n;
}

void SceneManager::DoLoad(const std::string& name, LoadSceneMode mode) {
  WorldScope scope(world_);
  const Entry* entry = FindEntry(name);
  if (!entry) return;
  const bool first = !firstLoadDone_;
  if (first) {
    // Set before the hooks run, so that a load started by a hook does not run them all again.
    firstLoadDone_ = true;
    for (auto* fn : StartupHooks::Before()) fn();
    for (size_t i = 0; i < beforeFirst_.size(); ++i) beforeFirst_[i]();
  }
  if (mode == LoadSceneMode::Single) {
    // Handles are collected first because sceneUnloaded handlers may load scenes and so change
    // scenes_ under a running loop.
    std::vector<int> unloading;
    for (const auto& d : scenes_)
      if (d.loaded && d.handle != kSurvivorsHandle) unloading.push_back(d.handle);
    for (int handle : unloading) {
      world_.DestroySceneObjects(handle);
      for (auto& d : scenes_)
        if (d.handle == handle) d.loaded = false;
      sceneUnloaded.Invoke(Scene(handle));
    }
  }
  int buildIndex = static_cast<int>(entry - registry_.data());
  int handle = nextHandle_++;
  // Recorded as loaded before the builder runs, so the builder can already find its own scene by
  // name.
  scenes_.push_back({handle, name, buildIndex, true});
  int previousActive = active_;
  if (mode == LoadSceneMode::Single || active_ == 0) {
    active_ = handle;
    activeLoadTime_ = world_.time().time();
  }
  Builder builder = entry->builder;  // the registry may change while building
  // A builder may load another scene outside a frame. If scene 3 loads scene 4, building_ goes 3,
  // 4, 3, and later root objects of the outer builder still go into scene 3.
  int outer = building_;
  building_ = handle;
  if (builder) builder();
  building_ = outer;
  // Raised after the builder, so handlers see a built scene, and before sceneLoaded. After a
  // Single load the previous scene is already unloaded, though its name can still be read.
  if (active_ != previousActive) RaiseActiveChanged(previousActive);
  sceneLoaded.Invoke(Scene(handle), mode);
  if (first) {
    for (auto* fn : StartupHooks::After()) fn();
    for (size_t i = 0; i < afterFirst_.size(); ++i) afterFirst_[i]();
  }
}

void SceneManager::ProcessFrameEnd() {
  // Taking the queue out first means that a load queued by a builder or handler waits for the next
  // call instead of changing the list being walked.
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& p : pending) DoLoad(p.name, p.mode);

  auto ops = async_;
  for (auto& op : ops) {
    if (op->done_) continue;
    // The floor of 0.001 keeps a zero or negative step moving. With a step of 0.4, progress goes
    // 0.4, 0.8, 0.9, and the scene loads on the third call if activation is allowed.
    op->progress_ = std::min(0.9f, op->progress_ + std::max(asyncProgressPerFrame, 0.001f));
    if (op->progress_ < 0.9f || !op->allowSceneActivation) continue;
    DoLoad(op->sceneName, op->mode);
    op->progress_ = 1;
    op->done_ = true;
    op->completed.Invoke(*op);
  }
  // Removing by flag, not clearing, keeps operations that wait for activation and those added
  // during the loop above.
  async_.erase(std::remove_if(async_.begin(), async_.end(), [](auto& op) { return op->done_; }), async_.end());
}

}  // namespace engine
