#pragma once
// Keeps idle instances of one template and lends them out again instead of making and destroying
// objects over and over. The idle instances wait as children of the pool, the one returned last
// on top; lending one takes it from the top, or makes a new one when none is idle.
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace wx {

class SceneObjectPool : public engine::Behaviour {
 public:
  // What the pool makes: a template asset (engine::Prefab) or a scene object used as one.
  // (`template` is a C++ keyword.)
  engine::Ref<engine::Object> template_;
  // Instances made when the pool initializes.
  int initialPooledCount = 5;
  // Most idle instances kept; 0 or less: no limit.
  int maxPooledCount = 0;
  // Initialize at the start, after every object of the scene has been made.
  bool initializeOnStart = false;
  // Switch instances off when they come back and on when they are lent.
  bool autoActivate = true;
  // Show the counters in the overlay.
  bool debug = false;
  bool hasInitialized = false;
  // Instances made for a borrow, borrows served by an idle instance, and the most idle instances
  // there have been.
  int numInstantiateCalls = 0;
  int numPoolPopCalls = 0;
  int maxPooledCountInHistory = 0;

  SceneObjectPool() = default;
  // A copy keeps the copies of the idle instances and has lent nothing.
  SceneObjectPool(const SceneObjectPool& other);

  // The idle instances, the last returned at the back; and the lent ones.
  const std::vector<engine::Ref<engine::GameObject>>& PooledInstances() const { return pooled_; }
  const std::vector<engine::Ref<engine::GameObject>>& ActiveInstances() const { return lent_; }
  int PooledCount() const { return static_cast<int>(pooled_.size()); }
  bool IsFull() const { return maxPooledCount > 0 && PooledCount() >= maxPooledCount; }

  // No initial count below 0; a limit, when there is one, holds at least the initial instances.
  void ValidateSettings();
  // Validates, makes the initial instances into the pool and marks it initialized, on every call.
  void Initialize();
  // An idle instance (switched on when autoActivate), else a new one; none without a template.
  // It stays where it was, under the pool: the caller places it.
  engine::GameObject* BorrowInstance();
  // Takes the instance back under the pool, keeping its local pose; switched off when
  // autoActivate. A full pool refuses it with a warning and leaves it exactly as it was.
  void ReturnInstance(engine::GameObject* instance);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::GameObject* MakeInstance();
  void OnGUI();

  std::vector<engine::Ref<engine::GameObject>> pooled_;
  std::vector<engine::Ref<engine::GameObject>> lent_;
  bool initializing_ = false;
};

}  // namespace wx
