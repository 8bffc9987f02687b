#pragma once
// The scene side of lockable objects: an agent bound to one lockable (for buttons: unlock it,
// tell the message bus about its medal), a spawner of one entry per lockable of a list (the
// unlocked ones first when asked, some at fixed places), and the info and number syncs that
// show a lockable's content, medal and state.
#include <string>
#include <vector>

#include "engine/object.h"
#include "framework/agents/agent_behaviour.h"
#include "framework/agents/agent_info_sync_base.h"
#include "framework/agents/agent_number_sync_base.h"
#include "framework/messaging/messenger_message_asset.h"
#include "framework/typed_events.h"
#include "progression/lockable_object.h"
#include "progression/lockable_object_list.h"

namespace wx {

class LockableObjectAgent : public AgentBehaviour<LockableObject> {
 public:
  void Unlock();
  void BroadcastMessengerMessageWithLockObject(const MessengerMessageAsset* message);
  // The message with the actor's lock as data, needing no listener; an empty one only warns.
  void BroadcastMessengerMessageWithLockObject(const std::string& message);
};

class LockableObjectAgentsSpawner : public engine::Behaviour {
 public:
  struct CustomIndex {
    engine::Ref<LockableObject> lockableObject;
    int index = 0;
  };

  engine::Ref<LockableObjectList> lockableObjectList;
  std::vector<engine::Ref<LockableObject>> bonusLockableObjects;
  // Every unlocked lockable before every locked one, each group in list order.
  bool sortByUnlocked = false;
  // Applied in order after the sort; an index outside the list is ignored.
  std::vector<CustomIndex> customIndexes;

  // The list the entries are spawned from.
  std::vector<engine::Ref<LockableObject>> LockableObjectsToSpawn() const;
  // Spawns the entries through the AgentsSpawner on the same object.
  void Start() override;
};

class LockableObjectInfoSync : public AgentInfoSyncBase<LockableObject> {
 public:
  ObjectEvent lockedObject;
  IntEvent lockMethod;
  ObjectEvent lockObject;

 protected:
  void SyncInfo() override;
};

class LockableObjectNumberSync : public AgentNumberSyncBase<LockableObject> {
 public:
  enum class NumberType { LockState = 0 };

  NumberType numberType = NumberType::LockState;

  float MaxValueAsFloat() const override { return 1; }
  float MinValueAsFloat() const override { return numberType == NumberType::LockState ? -1.f : 0.f; }

 protected:
  float SyncValue() override;
};

}  // namespace wx
