#include "motion/spawn/auto_destruct.h"

#include <gtest/gtest.h>

#include "engine/testing/fixture.h"

namespace wx {
namespace {

class AutoDestructTest : public engine::testing::EngineTest {};

TEST_F(AutoDestructTest, TheTargetGoesTheDelayAfterTheStartWhateverTheComponentDoesMeanwhile) {
  engine::GameObject* owner = Make("Owner");
  const engine::Ref<engine::GameObject> target(Make("Target"));
  owner->SetActive(false);
  auto* destruct = owner->AddComponent<AutoDestruct>();
  destruct->target = target;
  destruct->delay = 1;
  owner->SetActive(true);
  RunFor(0.5f);
  // Switching it off and on again neither cancels nor restarts the wait.
  destruct->SetEnabled(false);
  destruct->SetEnabled(true);
  RunFor(0.4f);
  EXPECT_TRUE(target);
  RunFor(0.2f);
  EXPECT_FALSE(target);
  EXPECT_TRUE(engine::IsAlive(owner));

  // Without a target, its own object goes; a scene binding's Destruct schedules it again.
  const engine::Ref<engine::GameObject> self(Make("Self"));
  auto* own = self->AddComponent<AutoDestruct>();
  own->delay = 0.5f;
  Tick();
  EXPECT_FALSE(own->enabled());
  RunFor(0.6f);
  EXPECT_FALSE(self);
}

TEST_F(AutoDestructTest, WithoutADelayTheTargetIsDestroyedAsTheComponentIsCreated) {
  const engine::Ref<engine::GameObject> now(Make("now"));
  now->SetActive(false);
  auto* destruct = now->AddComponent<AutoDestruct>();
  destruct->delay = 0;
  now->SetActive(true);
  EXPECT_FALSE(destruct->enabled());
  Tick();
  EXPECT_FALSE(now);
}

}  // namespace
}  // namespace wx
