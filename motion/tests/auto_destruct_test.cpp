#include "motion/spawn/auto_destruct.h"

#include <gtest/gtest.h>

#include "engine/testing/fixture.h"

namespace wx {
namespace {

class AutoDestructTest : public engine::testing::EngineTest {};

TEST_F(AutoDestructTest, TheTargetGoesAfterTheDelayCountedFromTheLastEnable) {
  engine::GameObject* owner = Make("Owner");
  const engine::Ref<engine::GameObject> target(Make("Target"));
  auto* destruct = owner->AddComponent<AutoDestruct>();
  destruct->SetEnabled(false);
  destruct->target = target;
  destruct->delay = 1;
  destruct->SetEnabled(true);
  RunFor(0.5f);
  destruct->SetEnabled(false);
  destruct->SetEnabled(true);
  RunFor(0.8f);
  EXPECT_TRUE(target);
  RunFor(0.3f);
  EXPECT_FALSE(target);
  EXPECT_TRUE(engine::IsAlive(owner));

  // Without a target, its own object goes.
  const engine::Ref<engine::GameObject> self(Make("Self"));
  self->AddComponent<AutoDestruct>();
  Tick();
  Tick();
  EXPECT_FALSE(self);
}

}  // namespace
}  // namespace wx
