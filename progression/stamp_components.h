#pragma once
// What scenes put stamps on: the tray (a storage's stamps as template instances), finding a
// stamp of a storage, a stamp's picture, colour, caption and tilt, and a storage's count.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "framework/agents/agent_behaviour.h"
#include "framework/numbers/number_behaviour_sync_base.h"
#include "framework/typed_events.h"
#include "progression/stamp_storage.h"

namespace wx {

WX_TYPED_EVENT(StampEvent, std::shared_ptr<Stamp>)
WX_TYPED_EVENT(StampAssetEvent, engine::Ref<StampAsset>)

// The storage's stamps as actors of agents, each its own copy; none without a storage.
std::vector<std::shared_ptr<Stamp>> StampActors(StampStorage* storage);

// The storage's stamps as the instances of the AgentsSpawner beside it, each the actor of its
// instance's agents; spawned when enabled and again whenever the counts differ.
class StampAgentsSpawner : public engine::Behaviour {
 public:
  engine::Ref<StampStorage> storage;

  // Every instance replaced.
  void Spawn();

  void OnEnable() override { Spawn(); }
  void Update() override;
};

class StampFinder : public engine::Behaviour {
 public:
  enum class FindMethods { Latest = 0, Index = 1 };

  engine::Ref<StampStorage> storage;
  FindMethods findMethod = FindMethods::Latest;
  int index = 0;
  bool findOnStampsChanged = true;
  StampEvent onFound;

  // Raises onFound with the newest stamp or the one at index (clamped); none when empty.
  void Find();

  void OnEnable() override;
  void OnDisable() override;
  // Subscribed to the storage's StampsChanged while enabled.
  void HandleStampsChanged(StampStorage*) {
    if (findOnStampsChanged) Find();
  }

 private:
  engine::Ref<StampStorage> subscribed_;
};

class StampInfoSync : public AgentBehaviour<Stamp> {
 public:
  SpriteEvent sprite;
  ColorEvent color;
  Vector3Event eulerAngles;
  StringEvent text;

  void SyncInfo();

  void OnEnable() override { SyncInfo(); }

 protected:
  void OnActorChanged(ActorType previous) override;
};

class StampStorageNumberSync : public NumberBehaviourSyncBase {
 public:
  enum class NumberType { StampsCount = 0 };

  engine::Ref<StampStorage> storage;
  NumberType numberType = NumberType::StampsCount;

  float MaxValueAsFloat() const override;

 protected:
  float SyncValue() override;
};

}  // namespace wx
