#include "motion/movement/follow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/testing/fixture.h"
#include "engine/testing/ui_fixture.h"
#include "engine/ui/rect_transform.h"

namespace wx {
namespace {

using engine::Vector3;

class FollowTest : public engine::testing::EngineTest {
 protected:
  // A follower standing 3 behind and 2 above a target at the origin that faces +z.
  SmoothFollowBehind* Follower(engine::GameObject* target, bool followMoveDir = false) {
    engine::GameObject* follower = Make("follower");
    follower->SetActive(false);
    follower->transform()->SetPosition({0, 2, -3});
    auto* follow = follower->AddComponent<SmoothFollowBehind>();
    follow->target = target->transform();
    follow->followMoveDir = followMoveDir;
    follower->SetActive(true);
    return follow;
  }
};

TEST_F(FollowTest, KeepLossyScaleUndoesTheParentsScale) {
  engine::GameObject* parent = Make("parent");
  parent->transform()->SetLocalScale({2, 2, 2});
  engine::GameObject* child = Make("child", parent);
  child->AddComponent<KeepLossyScale>();
  Tick();
  EXPECT_EQ(child->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(child->transform()->lossyScale(), Vector3(1, 1, 1));

  // An axis whose world scale is 0 keeps its local scale.
  parent->transform()->SetLocalScale({0, 4, 4});
  Tick();
  EXPECT_EQ(child->transform()->localScale(), Vector3(0.5f, 0.25f, 0.25f));
}

TEST_F(FollowTest, KeepRotationHoldsTheRotationItWasMadeWith) {
  engine::GameObject* parent = Make("parent");
  engine::GameObject* child = Make("child", parent);
  child->transform()->SetEulerAngles({0, 30, 0});
  child->AddComponent<KeepRotation>();
  parent->transform()->SetEulerAngles({0, 90, 0});
  Tick();
  EXPECT_NEAR(child->transform()->eulerAngles().y, 30, 1e-3);
}

TEST_F(FollowTest, LookAtStopsAtTheEndOfItsPitchRange) {
  engine::GameObject* target = Make("target");
  target->transform()->SetPosition({0, 10, 0});
  engine::GameObject* looker = Make("looker");
  looker->SetActive(false);
  auto* look = looker->AddComponent<LookAt>();
  look->target = target->transform();
  look->pitchAngleRange = ClampRangeFloat(-10, 10);
  look->instantLookWhenEnabled = true;
  looker->SetActive(true);
  // Straight above is beyond the range: the look rises 10 degrees and no further.
  EXPECT_NEAR(looker->transform()->forward().y, std::sin(10 * engine::Mathf::Deg2Rad), 1e-4);

  // Within the range it looks straight at the target.
  look->pitchAngleRange = ClampRangeFloat(-90, 90);
  target->transform()->SetPosition({0, 1, 1});
  look->LookAtTargetInstantly();
  EXPECT_LT((looker->transform()->forward() - Vector3(0, 1, 1).normalized()).magnitude(), 1e-4f);
}

TEST_F(FollowTest, AFollowerBehindAStillTargetStaysWhereItIs) {
  engine::GameObject* target = Make("target");
  SmoothFollowBehind* follow = Follower(target);
  engine::GameObject* follower = follow->gameObject();
  RunFor(1);
  EXPECT_LT((follower->transform()->position() - Vector3(0, 2, -3)).magnitude(), 1e-4f);
}

TEST_F(FollowTest, FollowingTheMovementNeedsTheLeastSpeed) {
  struct Case {
    float speed;
    bool drawnAround;
  };
  const Case cases[] = {{1, true}, {0.05f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    engine::GameObject* target = Make("target");
    SmoothFollowBehind* follow = Follower(target, true);
    engine::GameObject* follower = follow->gameObject();
    for (int i = 0; i < 60; ++i) {
      target->transform()->SetPosition(target->transform()->position() + Vector3(c.speed * 0.1f, 0, 0));
      Tick(0.1f);
    }
    // Moving to the right, the follower comes round to its left side; too slow, it stays behind
    // the target's forward axis.
    const Vector3 offset = follower->transform()->position() - target->transform()->position();
    if (c.drawnAround) {
      EXPECT_LT(offset.x, -2.5f);
    } else {
      EXPECT_NEAR(offset.x, 0, 1e-3);
      EXPECT_NEAR(offset.z, -3, 1e-3);
    }
    engine::DestroyImmediate(target);
    engine::DestroyImmediate(follower);
  }
}

TEST_F(FollowTest, APinnedElementWithoutAWaypointIsParkedFarAway) {
  engine::GameObject* panel = world().CreateGameObject<engine::RectTransform>("panel");
  engine::GameObject* marker = world().CreateGameObject<engine::RectTransform>("marker", panel);
  auto* pin = marker->AddComponent<MapPositionToRectTransform>();
  Tick();
  EXPECT_EQ(static_cast<engine::RectTransform*>(marker->transform())->anchoredPosition(),
            engine::Vector2(999999, 999999));
  EXPECT_FALSE(pin->HasTarget());
}

TEST_F(FollowTest, ARectangleAgentChangesOneValueAndKeepsTheOther) {
  engine::GameObject* panel = world().CreateGameObject<engine::RectTransform>("panel");
  auto* rect = static_cast<engine::RectTransform*>(panel->transform());
  rect->SetAnchorMin({0.1f, 0.2f});
  rect->SetAnchorMax({0.3f, 0.4f});
  auto* agent = panel->AddComponent<RectTransformAgent>();
  agent->SetAnchorsMinMaxX(0.5f);
  EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.5f, 0.2f));
  EXPECT_EQ(rect->anchorMax(), engine::Vector2(0.5f, 0.4f));

  // On a plain object there is no rectangle to change.
  auto* lost = Make("plain")->AddComponent<RectTransformAgent>();
  lost->SetPivotY(1);
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "Actor is null, cannot SetPivotY."));
}

}  // namespace
}  // namespace wx

namespace wx {
namespace {

class PinnedElementTest : public engine::testing::UiTest {
 protected:
  // A 200 by 200 panel round the screen's middle (960, 540), and a marker in it over the pointer.
  PinnedElementTest() {
    panel = Place("panel", {960, 540}, {200, 200});
    marker = world().CreateGameObject<engine::RectTransform>("marker", panel);
    pin = marker->AddComponent<MapMousePositionToRectTransform>();
  }
  engine::Vector3 MarkerAt(engine::Vector2 pointer) {
    input().MoveMouseTo(pointer);
    Tick();
    return marker->transform()->localPosition();
  }
  engine::GameObject* panel = nullptr;
  engine::GameObject* marker = nullptr;
  MapMousePositionToRectTransform* pin = nullptr;
};

TEST_F(PinnedElementTest, APointOutsideItsParentIsOutOfSightAndTheScreenEdgeHoldsIt) {
  EXPECT_EQ(MarkerAt({1010, 560}), Vector3(50, 20, 0));
  EXPECT_FALSE(pin->OutOfSight());
  EXPECT_EQ(MarkerAt({1460, 540}), Vector3(500, 0, 0));
  EXPECT_TRUE(pin->OutOfSight());

  // Beyond the screen, kept inside it less the margins (with a main camera to tell the screen).
  engine::GameObject* eye = Make("camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>();
  pin->limitToScreen = true;
  pin->bleedRight = 10;
  pin->bleedBottom = 30;
  EXPECT_EQ(MarkerAt({2500, -100}), Vector3(950, -510, 0));
  EXPECT_TRUE(pin->OutOfSight());
}

}  // namespace
}  // namespace wx
