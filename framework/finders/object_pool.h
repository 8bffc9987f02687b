#pragma once
// A first-in first-out pool of component instances copied from one template.
#include <algorithm>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/resources.h"

namespace wx {

template <class T>
class ObjectPool {
 public:
  using List = std::vector<engine::Ref<T>>;

  explicit ObjectPool(T* templateObject) : template_(templateObject) {}

  const List& Pool() const { return pool_; }

  // None and an object already in the pool are ignored: one object is never handed out twice.
  void DisposeObject(T* obj) {
    if (!engine::IsAlive(obj) || Contains(obj)) return;
    pool_.emplace_back(obj);
  }
  void DisposeObjectAndDeactivate(T* obj) {
    DisposeObject(obj);
    if (engine::IsAlive(obj)) obj->gameObject()->SetActive(false);
  }

  // The oldest pooled object, else a new copy of the template (none without a template). Pooled
  // objects destroyed meanwhile (a scene load, say) are dropped.
  T* GetInstance() {
    while (!pool_.empty()) {
      engine::Ref<T> first = pool_.front();
      pool_.erase(pool_.begin());
      if (first) return first.get();
    }
    return engine::Instantiate(template_.get());
  }
  T* GetInstanceAndActivate() {
    T* instance = GetInstance();
    if (instance) instance->gameObject()->SetActive(true);
    return instance;
  }

 private:
  bool Contains(const T* obj) const {
    return std::any_of(pool_.begin(), pool_.end(), [&](const engine::Ref<T>& pooled) { return pooled == obj; });
  }

  engine::Ref<T> template_;
  List pool_;
};

}  // namespace wx
