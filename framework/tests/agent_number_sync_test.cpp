/*
 * Checks that a number derived from an agent's actor changes with that actor, using a subclass
 * that reports the actor's maximum.
 */
#include <gtest/gtest.h>

#include "engine/testing/fixture.h"
#include "framework/agents/agent_number_sync_base.h"
#include "framework/numbers/int_behaviour.h"

namespace wx {
namespace agent_number_sync_test {

// Exposes the observed number's maximum as a number of its own.
class MaxOf : public AgentNumberSyncBase<IntBehaviour> {
 public:
  float MaxValueAsFloat() const override { return 100; }

 protected:
  float SyncValue() override { return Actor() ? static_cast<float>(Actor()->MaxValue()) : 0.f; }
  void OnActorChanged(ActorType previous) override {
    // The base handler runs first, then the value is checked on the spot for the new actor.
    AgentCore::OnActorChanged(std::move(previous));
    CheckValueChange(false);
  }
};

class AgentNumberSyncTest : public engine::testing::EngineTest {};

TEST_F(AgentNumberSyncTest, ExposesAValueOfItsActorAndFollowsANewActor) {
  auto* a = Make("a")->AddComponent<IntBehaviour>();
  a->SetMaxValue(8);
  auto* b = Make("b")->AddComponent<IntBehaviour>();
  b->SetMaxValue(3);
  auto* sync = Make("sync")->AddComponent<MaxOf>();
  std::vector<float> changes;
  sync->ValueAsFloatChanged.Add([&](NumberBehaviour*, float amount) { changes.push_back(amount); });
  sync->SetActor(a);
  EXPECT_FLOAT_EQ(sync->ValueAsFloat(), 8);
  int actorChanges = 0;
  // This listener joins after a was set, and setting b a second time is no change, so it counts
  // one.
  sync->ActorChanged.Add([&](AgentNumberSyncBase<IntBehaviour>*, ActorHandle<IntBehaviour>) { ++actorChanges; });
  sync->SetActor(b);
  sync->SetActor(b);
  EXPECT_EQ(actorChanges, 1);
  EXPECT_FLOAT_EQ(sync->ValueAsFloat(), 3);
  // The events carry differences, not values: 0 to 8 gives 8, then 8 to 3 gives -5.
  EXPECT_EQ(changes, (std::vector<float>{8, -5}));
}

}  // namespace agent_number_sync_test
}  // namespace wx
