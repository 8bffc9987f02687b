/*
 * Checks the PlayStation proxies and values as they behave without the console: how a second
 * toolkit proxy takes over from the first, how a launch intent is stored and announced, and which
 * numbers the console values report. The first two tests go through static calls to shared
 * instances, so the order of their steps matters. The last runs a small table of cases through one
 * component.
 */
#include "platform/consoles/playstation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/testing/fixture.h"

namespace wx {
namespace {

using engine::LogType;

using PlayStationTest = engine::testing::EngineTest;

TEST_F(PlayStationTest, ASecondToolkitProxyReplacesTheFirstWithAWarning) {
  auto* first = Make("First")->AddComponent<PS4NPToolkitProxy>();
  EXPECT_EQ(PS4NPToolkitProxy::Instance(), first);
  EXPECT_EQ(logs().Count(LogType::Warning), 0);
  EXPECT_TRUE(first->TrophyEnabled());
  EXPECT_FALSE(PS4NPToolkitProxy::InstanceLogInfo());
  // Handles are taken while the first proxy is alive, because the raw pointer must not be used
  // once the component is destroyed. A Ref tests false then.
  const engine::Ref<PS4NPToolkitProxy> firstProxy(first);
  const engine::Ref<engine::GameObject> firstObject(first->gameObject());
  auto* second = Make("Second")->AddComponent<PS4NPToolkitProxy>();
  // Set on the second proxy alone, so a true InstanceLogInfo() below shows that the static call
  // reads the new instance.
  second->logInfo = true;
  Tick();
  EXPECT_EQ(PS4NPToolkitProxy::Instance(), second);
  EXPECT_TRUE(PS4NPToolkitProxy::InstanceLogInfo());
  EXPECT_EQ(logs().Texts(LogType::Warning),
            std::vector<std::string>{"Only one instance is allowed for PS4NPToolkitProxy. Destroy First"});
  EXPECT_FALSE(firstProxy);
  EXPECT_TRUE(firstObject) << "only the component goes";
  EXPECT_EQ(PS4NPToolkitProxy::ActiveUserId(), -1);
  EXPECT_EQ(PSSinglePlayerEngager::ActiveUserId(), -1);
}

TEST_F(PlayStationTest, ASimulatedLaunchIntentIsKeptAndRaisedOnceUntilCleared) {
  EXPECT_EQ(PS5NetworkProxy::LastLaunchActivityIntentActivityId(), std::nullopt);
  std::vector<std::string> raised;
  PS5NetworkProxy::LaunchActivityGameIntentNotified().Add([&](std::string id) { raised.push_back(id); });
  PS5NetworkProxy::Instance()->SimulateLaunchActivityIntent("arena-of-fire");
  // There is no Tick in between, so the event has to be raised inside the simulating call.
  EXPECT_EQ(raised, std::vector<std::string>{"arena-of-fire"});
  EXPECT_EQ(PS5NetworkProxy::LastLaunchActivityIntentActivityId(), "arena-of-fire");
  PS5NetworkProxy::ClearLastLaunchActivityIntentActivityId();
  EXPECT_EQ(PS5NetworkProxy::LastLaunchActivityIntentActivityId(), std::nullopt);
  // The scenes' agent makes the proxy when none exists.
  world().DestroyImmediate(PS5NetworkProxy::Instance()->gameObject());
  // The old proxy was destroyed immediately before this, so the object found below must have been
  // made by adding the agent or by its PostEvent.
  Make("Agent")->AddComponent<PS5NetworkProxyAgent>()->PostEvent("duel_won");
  EXPECT_NE(world().Find("PS5NetworkProxy"), nullptr);
}

TEST_F(PlayStationTest, TheConsoleValuesReadTheirFixedNumbersUnlessOverridden) {
  engine::GameObject* object = Make("Values");
  auto* param = object->AddComponent<PS4SystemParamNumber>();
  auto* safeArea = object->AddComponent<PSSafeAreaRatioNumber>();
  struct Case {
    bool overrideParam;
    float overrideValue;
    float value;
  };
  // With the override off, 0.5 is passed over and the value is 1; with it on, 0 gives 0 and 0.25
  // gives 0.25. The zero case shows that an override of 0 counts as a value and not as unset.
  // These fractions are exact in binary, so comparing floats for equality works.
  for (const Case c : {Case{false, 0.5f, 1}, Case{true, 0, 0}, Case{true, 0.25f, 0.25f}}) {
    param->overrideParam = c.overrideParam;
    param->overrideParamValue = c.overrideValue;
    param->SetValueAsFloat(0.75f);  // ignored
    EXPECT_EQ(param->ValueAsFloat(), c.value) << c.overrideParam << " " << c.overrideValue;
  }
  EXPECT_EQ(param->MaxValueAsFloat(), 1);
  EXPECT_EQ(param->MinValueAsFloat(), 0);
  // Differs from the expected 1, so a setter that took effect would be noticed.
  safeArea->SetValueAsFloat(0.5f);
  EXPECT_EQ(safeArea->ValueAsFloat(), 1);
  EXPECT_EQ(safeArea->MaxValueAsFloat(), 1);
  EXPECT_EQ(safeArea->MinValueAsFloat(), 0);
  EXPECT_TRUE(object->AddComponent<NsIncreaseGpuClock>()->revertGpuClockOnDisable);
}

}  // namespace
}  // namespace wx
