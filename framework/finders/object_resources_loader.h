#pragma once
// Lazy loaders of settings assets from the resource table by path, held as (often per-world)
// fields by the settings classes they serve.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/world.h"

namespace wx {

template <class T>
class ObjectResourcesLoader {
 public:
  explicit ObjectResourcesLoader(std::string path) : path(std::move(path)) {}
  virtual ~ObjectResourcesLoader() = default;

  std::string path;

  // The asset at `path`; a failed load warns and is tried again on the next read.
  virtual T* Object() {
    if (!obj_) {
      obj_ = engine::World::Current().resources().template Load<T>(path);
      if (!obj_)
        engine::Log::WarningFormat("Failed to load {0} in Resources path: {1}",
                                   engine::detail::ShortTypeName(typeid(T)), path);
    }
    return obj_.get();
  }

 protected:
  engine::Ref<T> obj_;
};

// Never none: a missing asset is replaced, once, by an empty one made in memory.
template <class T>
class SettingsAssetResourcesLoader : public ObjectResourcesLoader<T> {
 public:
  using ObjectResourcesLoader<T>::ObjectResourcesLoader;

  T* Object() override {
    if (T* loaded = ObjectResourcesLoader<T>::Object()) return loaded;
    T* created = engine::World::Current().resources().template Create<T>();
    created->SetName(engine::detail::ShortTypeName(typeid(T)));
    this->obj_ = created;
    engine::Log::WarningFormat(created, "Dynamic {0} asset is created.", engine::detail::ShortTypeName(typeid(T)));
    return created;
  }
};

// Every asset of type T in the folder `path`, loaded by the first read.
template <class T>
class ObjectsResourcesLoader {
 public:
  using List = std::vector<engine::Ref<T>>;

  explicit ObjectsResourcesLoader(std::string path) : path(std::move(path)) {}

  std::string path;

  const List& Objects() {
    if (!objects_) {
      objects_.emplace();
      for (T* found : engine::World::Current().resources().template LoadAll<T>(path)) objects_->emplace_back(found);
    }
    return *objects_;
  }

 private:
  std::optional<List> objects_;
};

}  // namespace wx
