// The yard as the window draws it.
#include <gtest/gtest.h>

#include <string>

#include "app/window/draw_list.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/transform.h"
#include "game/game_content.h"
#include "game/yard_scene.h"

namespace wx {
namespace {

using YardDrawTest = engine::testing::EngineTest;

TEST_F(YardDrawTest, TheTouchSticksRingAndHandleAreDrawnRound) {
  RegisterGameContent(world());
  ASSERT_TRUE(world().scenes().LoadScene(std::string(kYardScene)).ok());
  for (int i = 0; i < 3; ++i) Tick(1.f / 60);
  const engine::Transform* stick = world().Find("Stick")->transform();
  int discs = 0;
  for (const DrawItem& item : BuildDrawList(world()).items) {
    if (!item.object || !item.object->transform()->IsChildOf(stick)) continue;
    if (item.object->name() == "Line") continue;
    // Round: many corners, and no rectangle of the ring's or the handle's own shows.
    EXPECT_EQ(item.kind, DrawItem::Kind::Mesh) << item.object->name();
    EXPECT_GE(item.points.size(), 12u) << item.object->name();
    ++discs;
  }
  EXPECT_EQ(discs, 2);
}

}  // namespace
}  // namespace wx
