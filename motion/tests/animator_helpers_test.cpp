#include "motion/scene/animator_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/testing/fixture.h"

namespace wx {
namespace {

using engine::AnimatorController;
using engine::AnimatorParameterType;

// An idle state of one second that leaves for "Wave" when "Go" is set, through a transition of a
// second named "Greet"; "Wave" goes back by "Back"; "Rest" is reached at once by "Stop" from any
// state that is not blending.
class AnimatorHelpersTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    graph = world().resources().Create<AnimatorController>("graph");
    graph->AddParameter("Go", AnimatorParameterType::Bool);
    graph->AddParameter("Back", AnimatorParameterType::Trigger);
    graph->AddParameter("Stop", AnimatorParameterType::Trigger);
    graph->AddParameter("IdleType", AnimatorParameterType::Int, -1);
    const int base = graph->AddLayer("Base");
    graph->AddState(base, "Idle", nullptr);
    graph->AddState(base, "Wave", nullptr);
    graph->AddState(base, "Rest", nullptr);
    idle = &graph->layers[0].states[0];
    graph->AddTransition(base, "Idle", "Wave", {{AnimatorController::ConditionMode::If, "Go", 0}}, 1.f)->userName =
        "Greet";
    graph->AddTransition(base, "Wave", "Idle", {{AnimatorController::ConditionMode::If, "Back", 0}}, 0.f);
    graph->AddTransition(base, "", "Rest", {{AnimatorController::ConditionMode::If, "Stop", 0}}, 0.f);
  }
  engine::Animator* MakeAnimator() {
    auto* animator = Make("body")->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(graph);
    return animator;
  }
  AnimatorController* graph = nullptr;
  AnimatorController::State* idle = nullptr;
};

TEST_F(AnimatorHelpersTest, TheTransitionTriggerTellsStartStopAndFinishOfItsTransition) {
  struct Case {
    const char* name;
    float stopAfter;  // seconds into the one-second blend; past 1 it runs to its end
    bool finished;
  };
  for (const Case& c :
       {Case{"run to its end", 2.f, true}, Case{"cut at 0.9", 0.9f, true}, Case{"cut at 0.5", 0.5f, false}}) {
    SCOPED_TRACE(c.name);
    engine::Animator* animator = MakeAnimator();
    auto* trigger = animator->gameObject()->AddComponent<AnimatorTransitionEventTrigger>();
    trigger->animator = animator;
    trigger->transitionUserName = "Greet";
    trigger->logInfo = true;
    std::vector<std::string> heard;
    trigger->onStart.AddListener([&] { heard.push_back("start"); });
    trigger->onStop.AddListener([&] { heard.push_back("stop"); });
    trigger->onFinish.AddListener([&] { heard.push_back("finish"); });
    Tick(0.1f);
    animator->SetBool("Go", true);
    Tick(0.1f);
    Tick(0.1f);
    EXPECT_TRUE(trigger->InTargetTransition());
    EXPECT_EQ(heard, std::vector<std::string>{"start"});
    if (c.stopAfter < 1) {
      RunFor(c.stopAfter - 0.2f, 0.1f);
      animator->Play("Rest", 0, 0);  // the blend is cut short
    }
    RunFor(1.5f, 0.1f);
    EXPECT_FALSE(trigger->InTargetTransition());
    std::vector<std::string> expected{"start", "stop"};
    if (c.finished) expected.push_back("finish");
    EXPECT_EQ(heard, expected);
    const std::string& said = logs().entries().back().message;
    EXPECT_EQ(said.rfind("Transition Greet stop at n-time: ", 0), 0u) << said;
    EXPECT_NE(said.find(c.finished ? "finish = True" : "finish = False"), std::string::npos) << said;
    engine::Destroy(animator->gameObject());
    Tick(0.1f);
  }
}

TEST_F(AnimatorHelpersTest, TheDelayedTriggerIsSetOnceAfterItsDelayAndNotWhenTheStateIsLeftBefore) {
  auto* delay = idle->AddStateMachineBehaviour<SmbDelaySetTrigger>();
  delay->delayTimeRange = {2, 2};
  delay->triggerName = "Stop";
  engine::Animator* animator = MakeAnimator();
  // Left for "Wave" after half a second (the blend ends a second later): no trigger.
  RunFor(0.5f, 0.1f);
  animator->SetBool("Go", true);
  RunFor(1.5f, 0.1f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Wave"));
  EXPECT_FALSE(animator->GetBool("Stop"));
  // Back in idle, a new delay from the entry: after two seconds the trigger takes it to "Rest".
  animator->SetBool("Go", false);
  animator->SetTrigger("Back");
  RunFor(1.7f, 0.1f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  RunFor(0.6f, 0.1f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Rest"));
}

TEST_F(AnimatorHelpersTest, TheRandomIntIsDrawnOnEachEntryWithinItsRange) {
  idle->AddStateMachineBehaviour<SmbRandomIntOnStateEnter>();
  engine::Animator* animator = MakeAnimator();
  Tick(0.1f);
  std::vector<int> drawn;
  for (int i = 0; i < 30; ++i) {
    drawn.push_back(animator->GetInteger("IdleType"));
    animator->SetTrigger("Stop");
    Tick(0.1f);
    animator->Play("Idle", 0, 0);
    Tick(0.1f);
  }
  for (int value : drawn) {
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 3);
  }
  EXPECT_NE(std::count(drawn.begin(), drawn.end(), drawn.front()), static_cast<long>(drawn.size()))
      << "a new value on each entry";
}

}  // namespace
}  // namespace wx
