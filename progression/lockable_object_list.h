#pragma once
// A settings asset listing lockable objects (the lockable arenas, the lockable skins).
#include <vector>

#include "engine/object.h"
#include "engine/resources.h"
#include "progression/lockable_object.h"

namespace wx {

class LockableObjectList : public engine::Asset {
 public:
  using Asset::Asset;

  std::vector<engine::Ref<LockableObject>> lockableObjects;

  const std::vector<engine::Ref<LockableObject>>& LockableObjects() const { return lockableObjects; }
};

}  // namespace wx
