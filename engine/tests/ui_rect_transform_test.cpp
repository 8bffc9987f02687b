#include <gtest/gtest.h>

#include "engine/resources.h"
#include "engine/testing/fixture.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace engine {
namespace {

class RectTransformTest : public testing::EngineTest {};

TEST_F(RectTransformTest, StartsCentredWithoutOffsetsAndTravelsWithCopies) {
  auto* panel = Make("panel");
  auto* rect = panel->AddComponent<RectTransform>();
  EXPECT_EQ(rect->anchorMin(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(rect->anchorMax(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(rect->offsetMin(), Vector2::zero);
  EXPECT_EQ(rect->offsetMax(), Vector2::zero);

  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetOffsetMin({10, 20});
  rect->SetOffsetMax({-30, -40});
  auto* copy = Instantiate(panel)->GetComponent<RectTransform>();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, rect);
  EXPECT_EQ(copy->anchorMax(), Vector2(1, 1));
  EXPECT_EQ(copy->offsetMin(), Vector2(10, 20));
  EXPECT_EQ(copy->offsetMax(), Vector2(-30, -40));
}

}  // namespace
}  // namespace engine
