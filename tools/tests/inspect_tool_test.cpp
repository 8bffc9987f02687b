#include "tools/inspect/inspect_tool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/fixture.h"

namespace wx {
namespace {

using ::testing::HasSubstr;
using InspectToolTest = engine::testing::EngineTest;

TEST_F(InspectToolTest, ComponentsAreListedWithTheirFieldsAndAttributes) {
  std::string error;
  EXPECT_THAT(InspectComponents({}, error), HasSubstr("EasyDebugGuiButton\n"));
  const std::string fields = InspectComponents({"EasyDebugGuiButton", "UiLogConsole"}, error);
  EXPECT_TRUE(error.empty());
  EXPECT_THAT(fields,
              HasSubstr("  hideDelay: float | VisibleByEnumProperty(visibility in [2]), ClampAttribute(0, 600)\n"));
  EXPECT_THAT(fields, HasSubstr("  warningColor: Color | VisibleByBoolProperty(tintText is true)\n"));
  EXPECT_THAT(fields, HasSubstr("  reversed: bool | InvisibleByIntProperty(historyCount Equal 1)\n"));
  EXPECT_THAT(InspectComponents({"SyncCameraWithSceneView"}, error),
              HasSubstr("  smoothFov: SmoothFloat | VisibleByBoolProperty(syncFov is true)\n"));
  EXPECT_EQ(InspectComponents({"Nothing"}, error), "");
  EXPECT_EQ(error, "no component is described as 'Nothing'");
}

// A scene as the authoring tools leave it: the yard's platform end level with its start.
TEST_F(InspectToolTest, AScenesObjectsAreListedAsItsAuthoringToolsLeaveThem) {
  std::string error;
  const std::string yard = InspectSceneWhileEditing("Yard", error);
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_THAT(yard, HasSubstr("\nPlatform Start (21, 0.8, 0)\nPlatform End (27, 0.8, 0)\n"));
  EXPECT_THAT(yard, HasSubstr("\n  Figure ("));
  EXPECT_EQ(InspectSceneWhileEditing("Nowhere", error), "");
  EXPECT_EQ(error, "no scene of the game is named 'Nowhere'");
}

}  // namespace
}  // namespace wx
