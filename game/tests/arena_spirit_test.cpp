// The arena's spirit in the duel: it drifts to and fro along its way on its body, waiting at each
// end, and its wisp trails it and closes on it while it waits.
#include "game/arena_spirit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/tests/duel_scene_fixture.h"
#include "motion/movement/object_movement_applier.h"
#include "motion/physics/rigidbody_follow.h"
#include "motion/physics/rigidbody_mover.h"

namespace wx {
namespace {

using ArenaSpiritTest = DuelSceneFixture;

TEST_F(ArenaSpiritTest, TheSpiritDriftsToAndFroOnItsBodyWaitingAtEachEndWithItsWispTrailing) {
  auto* applier = world().FindObjectOfType<ObjectMovementApplier>();
  ASSERT_TRUE(applier);
  auto* body = applier->GetComponent<engine::Rigidbody>();
  ASSERT_TRUE(body);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_TRUE(applier->GetComponent<RigidbodyMover>()) << "moved through the rigid-body mover";
  auto* wisp = world().FindObjectOfType<RigidbodyFollow>();
  ASSERT_TRUE(wisp);
  EXPECT_EQ(wisp->target.get(), applier->transform());
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(wisp->GetComponent<engine::Collider>(),
                                                  applier->GetComponent<engine::Collider>()));

  // Out on its first leg, then a whole way there and back.
  RunFor(0.5f, 1.f / 60);
  ASSERT_FALSE(applier->IsStopped());
  int starts = 0, stops = 0;
  applier->onMoveStart.AddListener([&] { ++starts; }, applier);
  applier->onMoveStop.AddListener([&] { ++stops; }, applier);
  const float y = body->position().y;
  float left = body->position().x, right = left, lag = 0, settled = 1e9f;
  float waited = 0;
  for (int frame = 0; frame < 8 * 60; ++frame) {
    Tick();
    const engine::Vector3 at = body->position();
    left = std::min(left, at.x);
    right = std::max(right, at.x);
    EXPECT_NEAR(at.y, y, 1e-3f);
    const float apart = engine::Vector3::Distance(wisp->transform()->position(), at);
    waited = applier->IsStopped() ? waited + 1.f / 60 : 0;
    if (!applier->IsStopped()) lag = std::max(lag, apart);
    // Near the end of a wait.
    if (waited > kArenaSpiritWait - 0.1f) settled = std::min(settled, apart);
  }
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(stops, 2);
  EXPECT_GT(right - left, 310) << "from one end of its way to the other";
  EXPECT_GT(lag, 10) << "the wisp trails";
  EXPECT_LT(settled, 2) << "and catches up while the spirit waits";
  EXPECT_TRUE(wisp->GetComponent<engine::Rigidbody>()->isKinematic()) << "following at full strength";
}

}  // namespace
}  // namespace wx
