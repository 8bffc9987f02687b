#pragma once
// Settings assets, the resource table they are found in by path, templates (prefabs) and
// Instantiate.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object.h"

namespace engine {

class GameObject;
class Transform;
class World;
struct Vector3;
struct Quaternion;

// The base of settings assets: read-only data at run time, owned by the world.
class Asset : public Object {
 public:
  explicit Asset(std::string name = {}) : Object(std::move(name)) {}
};

// A template: a named builder that fills a new root object with components and children.
class Prefab : public Asset {
 public:
  using Builder = std::function<void(GameObject& root)>;
  Prefab(std::string name, Builder builder, bool active = true)
      : Asset(std::move(name)), builder_(std::move(builder)), active_(active) {}
  bool activeSelf() const { return active_; }
  void SetActive(bool active) { active_ = active; }
  const Builder& builder() const { return builder_; }

 private:
  Builder builder_;
  bool active_;
};

class Resources {
 public:
  explicit Resources(World& world) : world_(world) {}
  ~Resources();

  // A new asset owned by the world, not registered under any path.
  template <class T, class... A>
  T* Create(A&&... args) {
    static_assert(std::is_base_of_v<Asset, T>);
    WorldScope scope(world_);  // the asset belongs to this table's world
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = owned.get();
    assets_.push_back(std::move(owned));
    return raw;
  }
  // Registers an asset under a path such as "Spells/fire_ball" (several may share a path).
  void Register(std::string path, Asset* asset);
  template <class T, class... A>
  T* CreateAt(std::string path, A&&... args) {
    T* asset = Create<T>(std::forward<A>(args)...);
    Register(std::move(path), asset);
    return asset;
  }

  // The first live asset of type T registered at exactly this path; none when absent.
  template <class T>
  T* Load(std::string_view path) const {
    for (const auto& e : table_)
      if (e.path == path)
        if (T* t = dynamic_cast<T*>(e.asset.get())) return t;
    return nullptr;
  }
  // Every live asset of type T at this path or under it as a folder, in registration order.
  template <class T>
  std::vector<T*> LoadAll(std::string_view folder) const {
    std::vector<T*> out;
    for (const auto& e : table_)
      if (InFolder(e.path, folder))
        if (T* t = dynamic_cast<T*>(e.asset.get())) out.push_back(t);
    return out;
  }

  // The same with the path each is registered at (an asset registered twice comes twice).
  template <class T>
  std::vector<std::pair<std::string, T*>> LoadAllWithPaths(std::string_view folder) const {
    std::vector<std::pair<std::string, T*>> out;
    for (const auto& e : table_)
      if (InFolder(e.path, folder))
        if (T* t = dynamic_cast<T*>(e.asset.get())) out.emplace_back(e.path, t);
    return out;
  }

  // Drops a destroyed asset (called by the world).
  void Forget(Asset* asset);

 private:
  static bool InFolder(std::string_view path, std::string_view folder);
  struct Entry {
    std::string path;
    Ref<Asset> asset;
  };
  World& world_;
  std::vector<std::unique_ptr<Asset>> assets_;
  std::vector<Entry> table_;
};

// Builds a copy of the template under `parent` (last among its siblings). References inside the
// copy point into the copy; assets stay shared; the copy keeps the template's active state, and an
// active copy's Awake and OnEnable have run when the call returns.
GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab* prefab, Transform* parent, const Vector3& position, const Quaternion& rotation);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Transform* parent, const Vector3& position,
                        const Quaternion& rotation);
// At a world position, keeping the world rotation of the template's root.
GameObject* Instantiate(const Prefab* prefab, Transform* parent, const Vector3& position);
GameObject* Instantiate(const GameObject* original, Transform* parent, const Vector3& position);

}  // namespace engine

#include "engine/game_object.h"

namespace engine {

// Copies the component's object and returns the copy's component at the same place.
template <class T>
  requires(std::is_base_of_v<Component, T>)
T* Instantiate(const T* component, Transform* parent = nullptr) {
  if (!component) return nullptr;
  const GameObject* original = component->gameObject();
  const auto& list = original->components();
  size_t index = 0;
  while (index < list.size() && list[index] != component) ++index;
  GameObject* copy = Instantiate(original, parent);
  if (!copy || index >= copy->components().size()) return nullptr;
  return dynamic_cast<T*>(copy->components()[index]);
}

}  // namespace engine
