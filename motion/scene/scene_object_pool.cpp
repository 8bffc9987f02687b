/*
 * Moves instances between two lists: BorrowInstance takes one from pooled_ or makes it and enters
 * it in lent_, and ReturnInstance brings it back. Initialize fills the pool by sending new
 * instances through ReturnInstance, so both ways in share the limit and the parenting. It runs
 * from Start when asked to, otherwise at the first borrow.
 */
#include "motion/scene/scene_object_pool.h"

#include <algorithm>
#include <string>

#include "engine/format.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/math/rect.h"
#include "engine/resources.h"
#include "engine/world.h"

namespace wx {

// hasInitialized is copied together with the idle instances, so a copy of a filled pool does not
// make the initial ones again at its first borrow.
SceneObjectPool::SceneObjectPool(const SceneObjectPool& other)
    : Behaviour(other),
      template_(other.template_),
      initialPooledCount(other.initialPooledCount),
      maxPooledCount(other.maxPooledCount),
      initializeOnStart(other.initializeOnStart),
      autoActivate(other.autoActivate),
      debug(other.debug),
      hasInitialized(other.hasInitialized),
      numInstantiateCalls(other.numInstantiateCalls),
      numPoolPopCalls(other.numPoolPopCalls),
      maxPooledCountInHistory(other.maxPooledCountInHistory),
      // The idle instances are children of the pool and are copied with it; the lent ones stay
      // with the original.
      pooled_(other.pooled_) {}

void SceneObjectPool::ValidateSettings() {
  initialPooledCount = std::max(0, initialPooledCount);
  // With 5 initial instances a limit of 3 becomes 5, while -2 becomes 0, meaning no limit.
  maxPooledCount = maxPooledCount <= 0 ? 0 : std::max(maxPooledCount, initialPooledCount);
}

engine::GameObject* SceneObjectPool::MakeInstance() {
  // At the template's own pose, at the scene root.
  if (auto* prefab = dynamic_cast<engine::Prefab*>(template_.get())) return engine::Instantiate(prefab);
  if (auto* original = dynamic_cast<engine::GameObject*>(template_.get())) {
    const engine::Transform* pose = original->transform();
    return engine::Instantiate(original, nullptr, pose->position(), pose->rotation());
  }
  // Reached for an empty template and also for one that is neither a prefab nor a game object.
  engine::Log::WarningFormat(this, "{0}[{1}] has no template, no instance can be made.", "SceneObjectPool", name());
  return nullptr;
}

void SceneObjectPool::Initialize() {
  ValidateSettings();
  // Makes ReturnInstance switch the new instances off even when autoActivate is false. In that
  // case the borrower receives them switched off and has to switch them on itself.
  initializing_ = true;
  for (int i = 0; i < initialPooledCount; ++i) {
    engine::GameObject* instance = MakeInstance();
    // One failure means the template is unusable, so the warning is not repeated for the rest. The
    // pool still counts as initialized.
    if (!instance) break;
    ReturnInstance(instance);
  }
  initializing_ = false;
  hasInitialized = true;
}

void SceneObjectPool::ReturnInstance(engine::GameObject* instance) {
  if (!engine::IsAlive(instance)) return;
  // Tested before anything changes, so a refused instance also stays in lent_ if it was there.
  if (IsFull()) {
    engine::Log::WarningFormat(this,
                               "{0}[{1}] is full({2}), no more instance can be pooled. You can increase the "
                               "maxPooledCount or set it to 0.",
                               "SceneObjectPool", name(), maxPooledCount);
    return;
  }
  if (autoActivate || initializing_) instance->SetActive(false);
  instance->transform()->SetParent(transform(), false);
  pooled_.emplace_back(instance);
  // Instances coming from Initialize were never lent, so finding no entry is normal.
  auto lent = std::find(lent_.begin(), lent_.end(), instance);
  if (lent != lent_.end()) lent_.erase(lent);
  maxPooledCountInHistory = std::max(maxPooledCountInHistory, PooledCount());
}

engine::GameObject* SceneObjectPool::BorrowInstance() {
  if (!hasInitialized) Initialize();
  engine::GameObject* instance = nullptr;
  // An idle instance destroyed from outside is dropped.
  while (!instance && !pooled_.empty()) {
    instance = pooled_.back().get();
    pooled_.pop_back();
  }
  if (instance) {
    if (autoActivate) instance->SetActive(true);
    ++numPoolPopCalls;
  } else {
    instance = MakeInstance();
    // A failed attempt leaves the counters and lent_ untouched.
    if (!instance) return nullptr;
    ++numInstantiateCalls;
  }
  lent_.emplace_back(instance);
  return instance;
}

void SceneObjectPool::Start() {
  if (initializeOnStart && !hasInitialized) Initialize();
}

// Registered whatever debug says; OnGUI tests it at each call, so the overlay can be switched
// while the pool is enabled.
void SceneObjectPool::OnEnable() { engine::Gui::Of(world()).drawing.Add(this, &SceneObjectPool::OnGUI); }

void SceneObjectPool::OnDisable() { engine::Gui::Of(world()).drawing.Remove(this, &SceneObjectPool::OnGUI); }

void SceneObjectPool::OnGUI() {
  if (!debug) return;
  // The last figure is idle plus lent, not maxPooledCount: 3 idle and 2 lent show as 3/5.
  engine::Gui::Of(world()).Box(
      engine::Rect(300, 100, 300, 150),
      engine::Format("Instantiate calls:{0}\nPop calls:{1}\nPooled count:{2}/{3}", numInstantiateCalls, numPoolPopCalls,
                     PooledCount(), PooledCount() + static_cast<int>(lent_.size())));
}

}  // namespace wx
