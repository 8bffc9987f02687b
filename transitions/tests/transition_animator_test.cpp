#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/testing/fixture.h"
#include "transitions/animator_transition_manager.h"
#include "transitions/tests/transition_recorder.h"

namespace wx {
namespace {

using testing::AddManager;
using ::testing::ElementsAre;
using testing::StateTypes;
using testing::TransitionRecorder;

constexpr float kFrame = 0.125f;

// In and out states of half a second, with quarter-second blends between them.
void BuildGraph(engine::Animator& a) {
  a.AddState(0, "Base.Out", 0.5f);
  a.AddState(0, "Base.In", 0.5f);
  a.AddBool("IsIn");
  a.AddTransition(0, "Base.Out", "Base.In", "IsIn", true, 0.25f);
  a.AddTransition(0, "Base.In", "Base.Out", "IsIn", false, 0.25f);
}

class AnimatorTransitionManagerTest : public engine::testing::EngineTest {
 protected:
  AnimatorTransitionManager* Add(bool outWhenAwake = true) {
    auto* m = AddManager<AnimatorTransitionManager>(world(), "panel", [&](AnimatorTransitionManager& x) {
      x.outWhenAwake = outWhenAwake;
      animator = x.gameObject()->AddComponent<engine::Animator>();
      BuildGraph(*animator);
    });
    rec.Listen(*m);
    return m;
  }
  // The current state of layer 0 and its normalised time ("end" from 1 on), or "blending".
  std::string Pose() const {
    if (animator->IsInTransition(0)) return "blending";
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    return std::string(info.IsName("Base.In")    ? "Base.In "
                       : info.IsName("Base.Out") ? "Base.Out "
                                                 : "? ") +
           (info.normalizedTime >= 1 ? "end" : std::to_string(info.normalizedTime).substr(0, 4));
  }
  // Frames until the manager settles in `state` (at most 20).
  int FramesUntil(AnimatorTransitionManager* m, StateTypes state) {
    int frames = 0;
    while (m->State() != state && frames < 20) {
      Tick(kFrame);
      ++frames;
    }
    return frames;
  }
  engine::Animator* animator = nullptr;
  TransitionRecorder rec;
};

TEST_F(AnimatorTransitionManagerTest, WakingSettlesAtTheEndOfTheMatchingState) {
  auto* hidden = Add();
  EXPECT_EQ(hidden->State(), StateTypes::Out);
  EXPECT_EQ(Pose(), "Base.Out end");
  EXPECT_FALSE(hidden->gameObject()->activeSelf());

  auto* shown = Add(false);
  EXPECT_EQ(shown->State(), StateTypes::In);
  EXPECT_EQ(Pose(), "Base.In end");
  EXPECT_TRUE(animator->GetBool("IsIn"));
}

TEST_F(AnimatorTransitionManagerTest, AMoveCompletesWhenTheTargetStateHasPlayedToItsEnd) {
  auto* m = Add();
  m->TransitionIn();
  EXPECT_EQ(Pose(), "Base.In 0.00");  // played from its start
  // Half a second of animation, seen by the manager in the frame after it ends.
  EXPECT_EQ(FramesUntil(m, StateTypes::In), 5);
  EXPECT_EQ(Pose(), "Base.In end");

  m->TransitionOut();
  Tick(kFrame);
  EXPECT_EQ(Pose(), "blending");
  EXPECT_EQ(FramesUntil(m, StateTypes::Out), 4);  // the blend, then the rest of the out state
  EXPECT_EQ(Pose(), "Base.Out end");
  EXPECT_FALSE(m->gameObject()->activeSelf());
  EXPECT_THAT(rec.events,
              ElementsAre("InTriggered False Out", "InStarted False Out", "InCompleted False TransitionIn",
                          "OutTriggered False In", "OutStarted False In", "OutCompleted False TransitionOut"));
}

TEST_F(AnimatorTransitionManagerTest, InstantMovesJumpToTheEndPose) {
  auto* m = Add();
  m->TransitionIn(true);
  EXPECT_EQ(m->State(), StateTypes::In);
  EXPECT_EQ(Pose(), "Base.In end");
  m->TransitionOut(true);
  EXPECT_EQ(m->State(), StateTypes::Out);
  EXPECT_EQ(Pose(), "Base.Out end");
  EXPECT_FALSE(animator->GetBool("IsIn"));
}

TEST_F(AnimatorTransitionManagerTest, ASettledManagerPutsAStrayPoseBack) {
  auto* m = Add();
  m->TransitionIn(true);
  animator->Play("Base.Out", 0, 0.3f);
  Tick(kFrame);
  EXPECT_EQ(Pose(), "Base.In end");

  // Switched on while hidden: the pose is put back before the object switches itself off.
  m->TransitionOut(true);
  m->autoActivate = false;
  animator->Play("Base.In", 0, 0.f);
  m->gameObject()->SetActive(true);
  EXPECT_EQ(Pose(), "Base.Out end");
}

TEST_F(AnimatorTransitionManagerTest, WithoutAnAnimatorMovesCompleteAtOnceWithAWarning) {
  auto* m = AddManager<AnimatorTransitionManager>(world(), "bare", [](AnimatorTransitionManager&) {});
  EXPECT_EQ(m->State(), StateTypes::Out);
  m->TransitionIn();
  EXPECT_EQ(m->State(), StateTypes::In);
  EXPECT_TRUE(
      logs().Has(engine::LogType::Warning, "bare (AnimatorTransitionManager) has no Animator to play its transition."));
}

}  // namespace
}  // namespace wx
