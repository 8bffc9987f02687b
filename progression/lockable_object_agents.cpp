/*
 * Connects lockable objects to the scene. The agent forwards button actions to its lockable, the
 * spawner builds an ordered list and hands it to the AgentsSpawner, and the syncs push a
 * lockable's content, medal and state to bound events and numbers. Each of them copes with having
 * no actor.
 */
#include "progression/lockable_object_agents.h"

#include <algorithm>
#include <map>

#include "engine/log.h"
#include "framework/messaging/messenger.h"
#include "ui/agents/agents_spawner.h"

namespace wx {

void LockableObjectAgent::Unlock() {
  if (engine::Ref<LockableObject> lockable = Actor()) lockable->Unlock();
}

void LockableObjectAgent::BroadcastMessengerMessageWithLockObject(const MessengerMessageAsset* message) {
  BroadcastMessengerMessageWithLockObject(MessengerMessageAsset::KeyOf(message));
}

void LockableObjectAgent::BroadcastMessengerMessageWithLockObject(const std::string& message) {
  if (message.empty()) {
    engine::Log::Warning("BroadcastMessengerMessageWithLockObject failed: message is empty.", this);
    return;
  }
  engine::Ref<LockableObject> lockable = Actor();
  // Without an actor or a medal the message still goes out, with an empty reference as its data.
  const engine::Ref<engine::Object> lock(lockable ? lockable->Lock() : nullptr);
  Messenger::Broadcast(message, lock, MessengerMode::DONT_REQUIRE_LISTENER);
}

std::vector<engine::Ref<LockableObject>> LockableObjectAgentsSpawner::LockableObjectsToSpawn() const {
  std::vector<engine::Ref<LockableObject>> list;
  if (lockableObjectList) list = lockableObjectList->LockableObjects();
  list.insert(list.end(), bonusLockableObjects.begin(), bonusLockableObjects.end());
  // Empty entries go before the sort, whose comparison dereferences both sides, and before the
  // custom indexes, which thus count real entries only.
  std::erase_if(list, [](const engine::Ref<LockableObject>& lockable) { return !lockable; });
  if (sortByUnlocked) {
    // A lockable listed twice keeps its later place.
    std::map<const LockableObject*, int> places;
    // For example A, B, A, all unlocked, comes out as B, A, A.
    for (int i = 0; i < static_cast<int>(list.size()); ++i) places[list[static_cast<std::size_t>(i)].get()] = i;
    std::stable_sort(list.begin(), list.end(), [&places](const auto& a, const auto& b) {
      const bool aLocked = !a->IsUnlocked(), bLocked = !b->IsUnlocked();
      if (aLocked != bLocked) return !aLocked;
      return places[a.get()] < places[b.get()];
    });
  }
  for (const CustomIndex& custom : customIndexes) {
    if (!custom.lockableObject) continue;
    auto found = std::find(list.begin(), list.end(), custom.lockableObject);
    // The range is checked against the size before the erase, so after it the largest index still
    // points to the end: D moved to 1 in A, B, C, D gives A, D, B, C, and A moved to 3 gives B, C,
    // D, A. Later moves can shift earlier ones.
    if (found == list.end() || custom.index < 0 || custom.index >= static_cast<int>(list.size())) continue;
    // Copied first, because the erase overwrites or destroys the element and invalidates the
    // iterator.
    engine::Ref<LockableObject> moved = *found;
    list.erase(found);
    list.insert(list.begin() + custom.index, std::move(moved));
  }
  return list;
}

void LockableObjectAgentsSpawner::Start() {
  if (auto* spawner = GetComponent<AgentsSpawner>()) spawner->Spawn<LockableObject>(LockableObjectsToSpawn());
}

void LockableObjectInfoSync::SyncInfo() {
  engine::Ref<LockableObject> lockable = Actor();
  // The events are raised without an actor too, with empty values, so that listeners do not keep
  // the previous lockable's data.
  lockedObject.Invoke(lockable ? lockable->lockedObject : engine::Ref<engine::Object>());
  lockMethod.Invoke(lockable ? static_cast<int>(lockable->lockMethod) : 0);
  lockObject.Invoke(engine::Ref<engine::Object>(lockable ? lockable->Lock() : nullptr));
}

float LockableObjectNumberSync::SyncValue() {
  engine::Ref<LockableObject> lockable = Actor();
  // No actor gives 0, the same number as Unlocked.
  if (numberType != NumberType::LockState || !lockable) return 0;
  return static_cast<float>(static_cast<int>(lockable->State()));
}

}  // namespace wx
