#pragma once
// Finds and caches the one scene instance of a component type, optionally among the objects with
// a tag. With OncePerScene a missing instance is searched for only in the frame of a scene change
// and the frame after it, so that per-frame code does not repeat scene-wide searches.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace wx {

template <class T>
class ObjectInstanceFinder {
 public:
  enum class FindFrequency { OncePerScene = 0, Always = 1 };

  explicit ObjectInstanceFinder(FindFrequency findFrequency = FindFrequency::OncePerScene, bool logInfo = false)
      : findFrequency(findFrequency), logInfo(logInfo) {}
  ObjectInstanceFinder(std::string tag, FindFrequency findFrequency, bool logInfo = false)
      : instanceTag(std::move(tag)), findFrequency(findFrequency), logInfo(logInfo) {}

  // When not empty, only objects with this tag are searched.
  std::string instanceTag;
  FindFrequency findFrequency = FindFrequency::OncePerScene;
  bool logInfo = false;

  T* Instance() {
    if (instance_) return instance_.get();
    if (findFrequency == FindFrequency::Always) {
      Search();
      return instance_.get();
    }
    engine::World& world = engine::World::Current();
    const engine::Scene active = world.scenes().GetActiveScene();
    const int sceneCount = world.scenes().sceneCount();
    const int frame = world.time().frameCount();
    const bool sceneChanged = !(active == lastFindScene_) || sceneCount != lastFindSceneCount_;
    bool canFind = sceneChanged;
    if (sceneChanged) {
      Search();
      lastFindScene_ = active;
      lastFindSceneCount_ = sceneCount;
      lastFindFrameCount_ = frame;
    } else {
      // The frame of the recorded search and the next one.
      canFind = static_cast<std::int64_t>(frame) - lastFindFrameCount_ <= 1;
      if (canFind) Search();
    }
    if (logInfo)
      engine::Log::InfoFormat(
          "canFind = {0}, sceneChanged = {1}, scene = {2}, sceneCount = {3}, lastFindFrame = {4}, currentFrame = {5}",
          canFind, sceneChanged, lastFindScene_.name(), sceneCount, lastFindFrameCount_, frame);
    return instance_.get();
  }

  // Forgets the instance and the record of the last search.
  void Refresh() {
    instance_ = nullptr;
    lastFindScene_ = engine::Scene();
    lastFindSceneCount_ = 0;
    lastFindFrameCount_ = -1;
  }

 private:
  void Search() {
    engine::World& world = engine::World::Current();
    if (instanceTag.empty()) {
      instance_ = world.FindObjectOfType<T>();
      return;
    }
    for (engine::GameObject* tagged : world.FindGameObjectsWithTag(instanceTag))
      if (T* found = tagged->GetComponent<T>()) {
        instance_ = found;
        return;
      }
  }

  engine::Ref<T> instance_;
  engine::Scene lastFindScene_;
  int lastFindSceneCount_ = 0;
  int lastFindFrameCount_ = -1;
};

}  // namespace wx
