/*
 * Runs the global screen cover and the scene-loading command frame by frame and checks their
 * states, the drawn fade, the audio volume and the active scene. The fixture registers three small
 * scenes; loading Title builds the load command, which a test sets up through a callback. A
 * covered load passes from the command, which brings the cover in and loads, to a finisher that
 * survives into the new scene, takes the cover out and then goes away. Frame counts are exact, so
 * a change to a delay, a duration or the frame length shifts most expectations.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/format.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/math/easing.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "transitions/color_screen_transition.h"
#include "transitions/generic_value_transition_manager.h"
#include "transitions/tests/transition_recorder.h"
#include "ui/commands/global_screen_transition_command.h"
#include "ui/commands/load_scene_command.h"
#include "ui/transitions/global_screen_transition.h"
#include "ui/transitions/global_screen_transition_functions.h"

namespace wx {
namespace {

using testing::AddManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::StateTypes;

// Frames of an exact binary length: the cover's half second is four of them.
constexpr float kFrame = 0.125f;

// The easing functions take the two ends before the time, so the fade-out expectations pass 1, 0
// rather than flipping t.
float Ease(EaseType type, float from, float to, float t) { return GetEasingFunction(type)(from, to, t); }

class ScreenTransitionTest : public engine::testing::EngineTest {
 protected:
  ScreenTransitionTest() {
    // Build order: Title 0, Home 1, Duel 2.
    scenes().Register("Title", [this] {
      // The command belongs to Title and is destroyed with it, so the pointer must not be used
      // once another scene has loaded. The setup runs straight after the component is added, ahead
      // of the first frame, so start-up options take effect.
      command = Make("loader")->AddComponent<LoadSceneCommand>();
      if (setupCommand) setupCommand(*command);
    });
    scenes().Register("Home", [this] { Make("home"); });
    scenes().Register("Duel", [this] { Make("duel"); });
  }
  engine::SceneManager& scenes() { return world().scenes(); }
  std::string ActiveScene() { return scenes().GetActiveScene().name(); }
  // Starts in the title scene with its load command set up by `setup`.
  void StartInTitle(std::function<void(LoadSceneCommand&)> setup) {
    // The callback must be stored before the load, because the Title builder reads it during
    // LoadScene. The frame that follows lets the command start.
    setupCommand = std::move(setup);
    ASSERT_TRUE(scenes().LoadScene("Title").ok());
    Tick(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Tick(kFrame);
  }
  // The colour of the screen fade drawn in the last frame, or "none".
  std::string Fade() {
    // Returns the first texture drawn at depth -1. Alpha is written with at most three decimals,
    // so expected strings have to be built with the same format.
    for (const engine::Gui::DrawCommand& c : engine::Gui::Of(world()).commands())
      if (c.kind == engine::Gui::DrawCommand::Kind::Texture && c.depth == -1)
        return engine::Format("{0} {1} {2} {3:0.###} over {4}x{5}", c.color.r, c.color.g, c.color.b, c.color.a,
                              c.position.width, c.position.height);
    return "none";
  }
  // Asking for the instance creates the cover if there is none, so a test that expects no cover
  // has to search the world instead.
  GlobalScreenTransition* cover() { return GlobalScreenTransition::Instance(); }

  LoadSceneCommand* command = nullptr;
  std::function<void(LoadSceneCommand&)> setupCommand;
};

// ---- The cover -------------------------------------------------------------------------------

TEST_F(ScreenTransitionTest, TheCoverIsMadeOnceHiddenWithAColourFadeAndSurvivesLoads) {
  GlobalScreenTransition* made = cover();
  EXPECT_EQ(cover(), made);
  EXPECT_EQ(made->name(), "GlobalScreenTransition");
  EXPECT_EQ(made->State(), StateTypes::Out);
  EXPECT_FALSE(made->gameObject()->activeSelf());

  auto* fade = dynamic_cast<ColorScreenTransition*>(made->childTransition.get());
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->name(), "ColorScreenTransition");
  EXPECT_EQ(fade->transform()->parent(), made->transform());
  EXPECT_EQ(fade->color, engine::Color(0, 0, 0, 1));

  // The default timing, on real time; the fade takes the cover's timing at each move.
  EXPECT_EQ(made->DelayIn(), 0);
  EXPECT_EQ(made->DurationIn(), 0.5f);
  EXPECT_EQ(made->DelayOut(), 0.1f);
  EXPECT_EQ(made->DurationOut(), 0.5f);
  EXPECT_EQ(made->EaseIn(), EaseType::easeOutSine);
  EXPECT_EQ(made->EaseOut(), EaseType::easeInSine);
  EXPECT_TRUE(made->ignoreTimeScale);
  EXPECT_TRUE(fade->ignoreTimeScale);

  ASSERT_TRUE(scenes().LoadScene("Home").ok());
  EXPECT_EQ(cover(), made);
  // Once the cover is destroyed the next request builds a new one, which starts out hidden like
  // the first.
  engine::DestroyImmediate(made->gameObject());
  EXPECT_NE(cover(), nullptr);
  EXPECT_EQ(cover()->State(), StateTypes::Out);
}

TEST_F(ScreenTransitionTest, TheColourFadeCoversTheScreenOnRealTimeSideBySideWithTheCover) {
  // With the time scale at 0, any progress of the fade proves that it runs on real time.
  world().time().SetTimeScale(0);
  world().screen().width = 800;
  world().screen().height = 600;
  cover()->TransitionIn();
  auto* fade = cover()->childTransition.get();
  EXPECT_EQ(fade->State(), StateTypes::TransitionIn);
  Frames(1);
  // One frame of 0.125 s is a quarter of the 0.5 s fade. Cover and fade move separately on the
  // same timing, so both must show the same eased value.
  const float quarter = Ease(EaseType::easeOutSine, 0, 1, 0.25f);
  EXPECT_FLOAT_EQ(cover()->ProgressValue(), quarter);
  EXPECT_FLOAT_EQ(fade->ProgressValue(), quarter);
  EXPECT_EQ(Fade(), engine::Format("0 0 0 {0:0.###} over 800x600", quarter));
  Frames(3);
  EXPECT_EQ(cover()->State(), StateTypes::In);
  EXPECT_EQ(fade->State(), StateTypes::In);
  EXPECT_EQ(Fade(), "0 0 0 1 over 800x600");

  // Out after its delay of 0.1 s: one frame of waiting, then four of fading.
  cover()->TransitionOut();
  // The delay of 0.1 s ends inside the first frame, but the remaining 0.025 s isn't carried into
  // the fade: after the second frame the fade is exactly a quarter through.
  Frames(2);
  EXPECT_EQ(Fade(), engine::Format("0 0 0 {0:0.###} over 800x600", Ease(EaseType::easeInSine, 1, 0, 0.25f)));
  Frames(3);
  EXPECT_EQ(cover()->State(), StateTypes::Out);
  EXPECT_FALSE(cover()->gameObject()->activeSelf());
  EXPECT_FALSE(fade->gameObject()->activeSelf());
  EXPECT_EQ(Fade(), "none");
}

TEST_F(ScreenTransitionTest, AHiddenFadeSwitchedOnFromOutsideStaysOffAndLaterDrawsOnce) {
  auto* fade = AddManager<ColorScreenTransition>(world(), "fade", [](ColorScreenTransition&) {});
  // It is switched on twice because a fade that stayed registered for drawing after either attempt
  // would later draw more than once, which the command count would reveal.
  for (int i = 0; i < 2; ++i) fade->gameObject()->SetActive(true);
  EXPECT_FALSE(fade->gameObject()->activeSelf());
  fade->TransitionIn(true);
  Frames(1);
  EXPECT_EQ(engine::Gui::Of(world()).commands().size(), 1u);

  // The cover, likewise, keeps its fade off while it is hidden.
  cover()->gameObject()->SetActive(true);
  EXPECT_FALSE(cover()->gameObject()->activeSelf());
  EXPECT_FALSE(cover()->childTransition->gameObject()->activeInHierarchy());
}

TEST_F(ScreenTransitionTest, ScenesTintTheFadeAndMoveTheCoverThroughItsFunctions) {
  auto* functions = Make("buttons")->AddComponent<GlobalScreenTransitionFunctions>();
  // These calls go by method name with an optional argument, the way an event would make them. The
  // true passed to TransitionIn skips the animation, so the state is In at once.
  ASSERT_TRUE(functions->ReceiveMessage("TintWhite"));
  ASSERT_TRUE(functions->ReceiveMessage("TransitionIn", true));
  EXPECT_EQ(cover()->State(), StateTypes::In);
  Frames(1);
  EXPECT_EQ(Fade(), "1 1 1 1 over 1920x1080");

  functions->TintBlack();
  functions->TransitionOut();
  EXPECT_EQ(cover()->State(), StateTypes::TransitionOut);
  // This frame falls within the delay before fading out, so the fade still draws with full alpha,
  // now in black.
  Frames(1);
  EXPECT_EQ(Fade(), "0 0 0 1 over 1920x1080");
  functions->TransitionOut(true);
  EXPECT_EQ(cover()->State(), StateTypes::Out);
}

TEST_F(ScreenTransitionTest, TheCoverAdoptsTheScenesTaggedTransitionAndItsTiming) {
  auto* own = AddManager<GenericValueTransitionManager>(world(), "curtain", [](GenericValueTransitionManager& x) {
    x.autoActivate = false;  // stays findable while hidden
    // The tag and timing must be set before the cover is first requested, because it picks up its
    // child transition when it is made.
    x.gameObject()->SetTag("GlobalScreenTransition");
    x.delayIn = 0.25f;
    x.durationIn = 1;
    x.easeIn = EaseType::linear;
  });
  engine::Transform* parentBefore = own->transform()->parent();
  EXPECT_EQ(cover()->childTransition, own);
  // The curtain is adopted where it stands: it keeps its parent, and no colour fade is built
  // beside it.
  EXPECT_EQ(own->transform()->parent(), parentBefore);
  EXPECT_EQ(world().Find("ColorScreenTransition"), nullptr);
  // The cover copies the curtain's timing into its own defaults, while the curtain in return is
  // switched to real time.
  EXPECT_EQ(cover()->defaultTransitionProperties.delayIn, 0.25f);
  EXPECT_EQ(cover()->defaultTransitionProperties.durationIn, 1);
  EXPECT_EQ(cover()->defaultTransitionProperties.easeIn, EaseType::linear);
  EXPECT_EQ(cover()->DurationIn(), 1);
  EXPECT_TRUE(own->ignoreTimeScale);

  cover()->SetChildColorScreenTransitionColor(engine::Color(1, 1, 1, 1));
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("SetChildColorScreenTransitionColor failed: childTransition (curtain "
                          "(GenericValueTransitionManager)) is not ColorScreenTransition."));

  // The scene's transition goes with its scene; the cover then has nothing to move.
  ASSERT_TRUE(scenes().LoadScene("Home").ok());
  EXPECT_EQ(cover()->childTransition, nullptr);
  cover()->TransitionIn(true);
  EXPECT_EQ(cover()->State(), StateTypes::In);
}

TEST_F(ScreenTransitionTest, ASecondCoverIsDestroyed) {
  GlobalScreenTransition* first = cover();
  // Held in a Ref, which compares equal to null once the object is destroyed; a raw pointer
  // couldn't show that.
  engine::Ref<GlobalScreenTransition> second = Make("another")->AddComponent<GlobalScreenTransition>();
  Frames(1);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(cover(), first);
}

TEST_F(ScreenTransitionTest, ACommandPlaysTheCoverAndWaitsForIt) {
  auto* command = Make("cover command")->AddComponent<GlobalScreenTraisitionCommand>();
  command->transitionType = TransitionCommandBase::TransitionTypes::In;
  command->Execute();
  EXPECT_EQ(cover()->State(), StateTypes::TransitionIn);
  // Three frames are 0.375 s of the 0.5 s fade, so the command still waits; the fourth completes
  // both. The instant variant finishes inside Execute, skipping even the delay.
  Frames(3);
  EXPECT_TRUE(command->IsExecuting());
  Frames(1);
  EXPECT_EQ(cover()->State(), StateTypes::In);
  EXPECT_FALSE(command->IsExecuting());

  command->transitionType = TransitionCommandBase::TransitionTypes::OutInstantly;
  command->Execute();
  EXPECT_EQ(cover()->State(), StateTypes::Out);
  EXPECT_FALSE(command->IsExecuting());
}

// ---- Loading a scene behind the cover ---------------------------------------------------------

TEST_F(ScreenTransitionTest, ALoadCoversTheScreenFadingTheSoundLoadsThenUncoversInTheNewScene) {
  // No target is set here, so the command's defaults lead from Title to Home.
  StartInTitle([](LoadSceneCommand& c) { c.sceneTransition.enabled = true; });
  command->Execute();
  EXPECT_EQ(cover()->State(), StateTypes::TransitionIn);

  Frames(3);
  EXPECT_EQ(ActiveScene(), "Title");
  // Three of four frames put both fades at 0.75, but on different curves: the sound's cubic
  // ease-out leaves 1 - (1 - 0.25³), about 0.016 of the volume.
  EXPECT_FLOAT_EQ(cover()->ProgressValue(), Ease(EaseType::easeOutSine, 0, 1, 0.75f));
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), Ease(EaseType::easeOutCubic, 1, 0, 0.75f));
  EXPECT_EQ(LoadSceneCommand::SceneTransitionFinisher::Instance(), nullptr);

  // Covered: the finisher is left behind and the scene loads at the frame's end.
  Frames(1);
  EXPECT_EQ(cover()->State(), StateTypes::In);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
  EXPECT_EQ(ActiveScene(), "Home");
  EXPECT_NE(world().Find("home"), nullptr);
  engine::Ref<LoadSceneCommand::SceneTransitionFinisher> finisher =
      LoadSceneCommand::SceneTransitionFinisher::Instance();
  ASSERT_NE(finisher, nullptr);
  EXPECT_EQ(finisher->name(), "SceneTransitionFinisher");

  // In the new scene the cover goes out after its delay, and the sound is back a frame later.
  Frames(1);
  // The finisher starts the fade-out in this frame. One frame of delay and four of fading follow,
  // so the cover is out five frames later and the finisher removes itself then.
  EXPECT_EQ(cover()->State(), StateTypes::TransitionOut);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
  Frames(1);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
  Frames(3);
  EXPECT_EQ(cover()->State(), StateTypes::TransitionOut);
  EXPECT_NE(finisher, nullptr);
  Frames(1);
  EXPECT_EQ(cover()->State(), StateTypes::Out);
  EXPECT_EQ(finisher, nullptr);
  EXPECT_EQ(Fade(), "none");
}

TEST_F(ScreenTransitionTest, AnOverriddenFadeInLastsForThatLoadOnly) {
  StartInTitle([](LoadSceneCommand& c) {
    c.sceneTransition.enabled = true;
    c.sceneTransition.overrideDurationIn = true;
    c.sceneTransition.durationIn = 2;
  });
  command->Execute();
  // The override shows on the cover as soon as the command runs. Two seconds are 16 frames, so the
  // scene is still Title after 15.
  EXPECT_EQ(cover()->DurationIn(), 2);
  Frames(15);
  EXPECT_EQ(ActiveScene(), "Title");
  // The sound fades over the record's own 2 s too.
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), Ease(EaseType::easeOutCubic, 1, 0, 15.f / 16));
  Frames(1);
  EXPECT_EQ(ActiveScene(), "Home");
  Frames(6);
  EXPECT_EQ(cover()->State(), StateTypes::Out);
  // The cover outlives the load, so its duration must be put back to 0.5 s or later transitions
  // would inherit the 2 s.
  EXPECT_EQ(cover()->DurationIn(), 0.5f);
}

TEST_F(ScreenTransitionTest, ACoverThatNeverComesInHoldsTheLoadUpOneSecondBeyondItsFadeIn) {
  StartInTitle([](LoadSceneCommand& c) { c.sceneTransition.enabled = true; });
  command->Execute();
  // Switched off just after the fade-in began, the cover can't reach its In state, so the wait has
  // to end by timeout.
  cover()->gameObject()->SetActive(false);
  // The limit is 0.5 s of fade plus 1 s, or 12 frames: Title is still active after 11 and Home
  // loads in the twelfth.
  Frames(11);
  EXPECT_EQ(ActiveScene(), "Title");
  // The sound fade stopped where it was when the wait ended: it had finished after 0.5 s.
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
  Frames(1);
  EXPECT_EQ(ActiveScene(), "Home");
}

TEST_F(ScreenTransitionTest, WithoutTheCoverALoadHappensAtOnceAndLeavesTheSoundAlone) {
  // A volume that is neither 0 nor 1 would expose both a fade and a reset to full.
  engine::AudioListener::SetVolume(0.7f);
  // Run at its start, inside the frame: the load happens at the frame's end.
  StartInTitle([](LoadSceneCommand& c) { c.executeOnStart = true; });
  EXPECT_EQ(ActiveScene(), "Home");
  // The search includes inactive objects, since a hidden cover would otherwise go unnoticed; the
  // fixture's accessor would create one and spoil the check.
  EXPECT_TRUE(world().FindObjectsOfType<GlobalScreenTransition>(true).empty());
  EXPECT_EQ(LoadSceneCommand::SceneTransitionFinisher::Instance(), nullptr);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.7f);
}

TEST_F(ScreenTransitionTest, TheTargetIsANameABuildIndexOrAnOffsetFromTheActiveScene) {
  struct Case {
    LoadSceneCommand::TargetSceneTypes type;
    int buildIndex;
    const char* scene;
  };
  using Types = LoadSceneCommand::TargetSceneTypes;
  // Offsets count from Home at index 1: +1 gives Duel at 2, -1 gives Title at 0, and +5 asks for
  // index 6, which isn't registered, so Home stays active.
  const Case cases[] = {
      {Types::SceneName, 0, "Duel"},        {Types::BuildIndex, 2, "Duel"},
      {Types::BuildIndexOffset, 1, "Duel"}, {Types::BuildIndexOffset, -1, "Title"},
      {Types::BuildIndexOffset, 5, "Home"},  // no such scene: the engine says so and nothing loads
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::Format("{0} {1}", c.type, c.buildIndex));
    // Home is loaded afresh for each case, so offsets start from index 1 again and the loader from
    // the previous case is gone.
    ASSERT_TRUE(scenes().LoadScene("Home").ok());
    auto* loader = world().Find("home")->AddComponent<LoadSceneCommand>();
    loader->targetSceneType = c.type;
    loader->buildIndex = c.buildIndex;
    loader->sceneName = "Duel";
    // The fields are set after the component is added but before its first frame, when it executes
    // by itself.
    loader->executeOnStart = true;
    Frames(1);
    EXPECT_EQ(ActiveScene(), c.scene);
  }
  EXPECT_THAT(logs().Texts(engine::LogType::Error), ElementsAre("Scene with build index 6 couldn't be loaded"));
}

TEST_F(ScreenTransitionTest, AnAsyncLoadWaitsCoveredUntilItsSceneMayBecomeActive) {
  StartInTitle([](LoadSceneCommand& c) {
    c.sceneTransition.enabled = true;
    c.loadSceneMethod = LoadSceneCommand::LoadSceneMethod::AsyncOnExecute;
  });
  command->Execute();
  // The load operation exists as soon as the command runs, while the cover is still coming in.
  ASSERT_NE(command->LoadOperation(), nullptr);
  // The cover is in after four frames; the other six show that the load keeps waiting for
  // permission and the finisher doesn't uncover early.
  Frames(10);
  EXPECT_EQ(ActiveScene(), "Title");
  EXPECT_EQ(cover()->State(), StateTypes::In);
  ASSERT_NE(LoadSceneCommand::SceneTransitionFinisher::Instance(), nullptr);

  command->ActivateAsyncLoadedScene();
  Frames(1);
  EXPECT_EQ(ActiveScene(), "Home");
  EXPECT_EQ(cover()->State(), StateTypes::In);
  // The finisher sees the load done in the next frame and uncovers the screen.
  Frames(1);
  EXPECT_EQ(cover()->State(), StateTypes::TransitionOut);
  // One frame of delay and four of fading bring the cover out.
  Frames(5);
  EXPECT_EQ(cover()->State(), StateTypes::Out);
}

TEST_F(ScreenTransitionTest, AnAsyncLoadAllowedToActivateGoesOnByItself) {
  StartInTitle([](LoadSceneCommand& c) {
    c.loadSceneMethod = LoadSceneCommand::LoadSceneMethod::AsyncOnExecute;
    c.allowSceneActivation = true;
  });
  command->Execute();
  // No cover is involved here, yet the switch still takes two frames, so an asynchronous load
  // isn't active within the frame after Execute.
  Frames(1);
  EXPECT_EQ(ActiveScene(), "Title");
  Frames(1);
  EXPECT_EQ(ActiveScene(), "Home");
}

TEST_F(ScreenTransitionTest, ALoadPreparedAtTheStartIsTheOnlyOne) {
  StartInTitle([](LoadSceneCommand& c) { c.loadSceneMethod = LoadSceneCommand::LoadSceneMethod::AsyncOnAwake; });
  const auto prepared = command->LoadOperation();
  ASSERT_NE(prepared, nullptr);
  // The prepared load is held back until someone allows its activation, so Title stays active.
  EXPECT_FALSE(prepared->allowSceneActivation);

  // The method is changed so that Execute would start a load of its own. The prepared operation
  // blocks that with a warning and stays the one that gets activated.
  command->SetMethod(LoadSceneCommand::LoadSceneMethod::AsyncOnExecute);
  command->Execute();
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("Load Operation AsyncOperation is not null, cannot create another one!"));
  EXPECT_EQ(command->LoadOperation(), prepared);
  command->ActivateAsyncLoadedScene();
  Frames(2);
  EXPECT_EQ(ActiveScene(), "Home");
}

TEST_F(ScreenTransitionTest, InTheEditorALoadForTheStartIsPreparedWhenTheCommandRuns) {
  // The platform flag must be set before Title loads, because the command reads it while starting
  // up and changes its own method there.
  world().platform().isEditor = true;
  StartInTitle([](LoadSceneCommand& c) { c.loadSceneMethod = LoadSceneCommand::LoadSceneMethod::AsyncOnAwake; });
  EXPECT_EQ(command->Method(), LoadSceneCommand::LoadSceneMethod::AsyncOnExecute);
  EXPECT_EQ(command->LoadOperation(), nullptr);
  EXPECT_THAT(logs().Texts(engine::LogType::Log),
              ElementsAre("<color=green>LoadSceneCommand will load AsyncOnExecute instead of AsyncOnAwake in editor to "
                          "prevent crash on un-finished loading.</color>"));
  command->Execute();
  EXPECT_NE(command->LoadOperation(), nullptr);
}

TEST_F(ScreenTransitionTest, ANewFinisherReplacesTheOldOne) {
  using Finisher = LoadSceneCommand::SceneTransitionFinisher;
  // The cover is brought in first so that the finisher has something to take out.
  cover()->TransitionIn(true);
  engine::Ref<Finisher> first = Finisher::CreateInstance({}, nullptr);
  LoadSceneCommand::SceneTransition quiet;
  // This setting differs from the default given to the first finisher, so reading it back shows
  // whose settings are in force.
  quiet.fadeAudioListener = false;
  engine::Ref<Finisher> second = Finisher::CreateInstance(quiet, nullptr);
  EXPECT_EQ(Finisher::Instance(), second);
  EXPECT_FALSE(second->sceneTransition.fadeAudioListener);
  // The new finisher is the instance as soon as it is created; the old one is gone after this
  // frame, and the cover still starts to go out.
  Frames(1);
  EXPECT_EQ(first, nullptr);
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(cover()->State(), StateTypes::TransitionOut);
}

}  // namespace
}  // namespace wx
