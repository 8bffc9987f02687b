/*
 * Runs the components that hang on a transition manager: event triggers, sounds, volume control,
 * self-hiding, input blocking, retargeting and lerps. A typical test builds a hidden panel with
 * its companions already attached, calls TransitionIn or TransitionOut, and advances time in
 * quarter-second frames. The companions are then judged by their effects, such as noted events,
 * recorded audio plays or the manager's state. Passing true to a move makes it instant, so it
 * completes within the call, and several companions treat such moves differently.
 */
#include "transitions/transition_glue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/resources.h"
#include "engine/testing/fixture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "transitions/generic_value_transition_manager.h"
#include "transitions/lerps_transition.h"
#include "transitions/tests/transition_recorder.h"
#include "transitions/widget_transition_manager.h"
#include "ui/sounds/audio_transitions.h"
#include "ui/sounds/transition_manager_sfx.h"

namespace wx {
namespace {

using testing::AddManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using State = TransitionManager::StateTypes;

// A quarter second is exact in binary floating point, so sums of frames land precisely on 0.5 s
// and 1 s. Four frames complete a one-second move, and progress can be compared with EXPECT_EQ.
constexpr float kFrame = 0.25f;

class TransitionGlueTest : public engine::testing::EngineTest {
 protected:
  // A hidden panel of 1 s moves each way; `setup` adds its companions before it wakes.
  template <class Setup>
  GenericValueTransitionManager* Panel(Setup setup) {
    return AddManager<GenericValueTransitionManager>(world(), "panel", [&](GenericValueTransitionManager& m) {
      m.durationIn = m.durationOut = 1;
      m.easeIn = m.easeOut = EaseType::linear;
      setup(m);
    });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Tick(kFrame);
  }
  void Note(engine::SceneEvent<void>& event, const std::string& what) {
    event.AddListener([this, what] { notes.push_back(what); });
  }
  // What the listeners heard, in order. A test that builds several panels has to clear it in
  // between.
  std::vector<std::string> notes;
};

TEST_F(TransitionGlueTest, BoundEventsFollowTheMovesAtTheChosenMoment) {
  for (const auto type : {TransitionManagerEventTrigger::StartedEventType::Triggered,
                          TransitionManagerEventTrigger::StartedEventType::Started}) {
    SCOPED_TRACE(engine::EnumToString(type));
    notes.clear();
    GenericValueTransitionManager* panel = Panel([&](GenericValueTransitionManager& m) {
      m.delayIn = 0.5f;
      auto* trigger = m.gameObject()->AddComponent<TransitionManagerEventTrigger>();
      trigger->inStartedEventType = type;
      Note(trigger->transitionInStarted, "in started");
      Note(trigger->transitionInCompleted, "in completed");
      Note(trigger->transitionOutStarted, "out started");
      Note(trigger->transitionOutCompleted, "out completed");
    });
    // Triggered reports at this call, Started only when the half-second delay is over.
    panel->TransitionIn();
    const bool triggered = type == TransitionManagerEventTrigger::StartedEventType::Triggered;
    EXPECT_EQ(notes.size(), triggered ? 1u : 0u) << "asked for, before the delay";
    // Two frames use up the delay. The list is now the same for both types, so Triggered does not
    // report again when the move really begins.
    Frames(2);
    EXPECT_THAT(notes, ElementsAre("in started"));
    // The one-second move follows the delay, so four more frames complete it.
    Frames(4);
    panel->TransitionOut();
    Frames(4);
    // The trigger on the manager's own object still reports once the object is off.
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_THAT(notes, ElementsAre("in started", "in completed", "out started", "out completed"));
  }
}

TEST_F(TransitionGlueTest, MovesSoundWhenTheyBeginAndEndButInstantOnesAreSilent) {
  GenericValueTransitionManager* panel = Panel([&](GenericValueTransitionManager& m) {
    auto* sfx = m.gameObject()->AddComponent<TransitionManagerSfx>();
    auto clip = [&m](const char* name) { return m.world().resources().Create<engine::AudioClip>(name, 0.1f); };
    sfx->inSound.defaultClip = clip("whoosh in");
    sfx->inSoundDelay = 0.5f;
    sfx->inCompletedSound.defaultClip = clip("in done");
    sfx->outSound.defaultClip = clip("whoosh out");
    sfx->outCompletedSound.defaultClip = clip("out done");
  });
  auto played = [] {
    std::vector<std::string> names;
    for (const engine::AudioPlay& play : engine::AudioOutput::Current().plays()) names.push_back(play.clip->name());
    return names;
  };
  // All four clips are set, yet an instant move plays neither its start sound nor its completion
  // sound.
  panel->TransitionIn(true);
  panel->TransitionOut(true);
  EXPECT_THAT(played(), IsEmpty());
  panel->TransitionIn();
  Frames(1);
  EXPECT_THAT(played(), IsEmpty()) << "the in sound waits its half second";
  // Five frames in all make 1.25 s, past both the sound's delay at 0.5 s and the move's end at 1
  // s.
  Frames(4);
  EXPECT_THAT(played(), ElementsAre("whoosh in", "in done"));
  panel->TransitionIn();  // already in: the completion again, silent
  panel->TransitionOut();
  Frames(4);
  EXPECT_THAT(played(), ElementsAre("whoosh in", "in done", "whoosh out", "out done"));
}

TEST_F(TransitionGlueTest, AVolumeTransitionStartsTheSoundAndStopsItOnceOut) {
  auto* music = AddManager<AudioTransitionManager>(world(), "music", [](AudioTransitionManager& m) {
    m.durationIn = m.durationOut = 1;
    m.easeIn = m.easeOut = EaseType::linear;
    m.autoControl = AudioTransitionManager::AutoControlTypes::AutoPlayStop;
    auto* audio = m.gameObject()->AddComponent<engine::AudioSource>();
    // Without this the source could start by itself, and isPlaying would say nothing about the
    // transition.
    audio->SetPlayOnAwake(false);
    audio->SetClip(m.world().resources().Create<engine::AudioClip>("theme", 60.f));
  });
  auto* audio = music->GetComponent<engine::AudioSource>();
  music->TransitionIn();
  EXPECT_TRUE(audio->isPlaying());
  // Half of a linear one-second move, hence volume 0.5.
  Frames(2);
  EXPECT_EQ(audio->volume(), 0.5f);
  Frames(2);
  music->TransitionOut();
  // Three of the four out frames leave the sound fading but still playing; it stops only when the
  // move is complete.
  Frames(3);
  EXPECT_TRUE(audio->isPlaying());
  Frames(1);
  EXPECT_FALSE(audio->isPlaying());
}

TEST_F(TransitionGlueTest, AVolumeWidgetPausesAtZeroAndGoesOnAsSoonAsItRises) {
  engine::GameObject* go = Make("ambience");
  auto* audio = go->AddComponent<engine::AudioSource>();
  audio->SetClip(world().resources().Create<engine::AudioClip>("rain", 60.f));
  auto* widget = go->AddComponent<AudioTransitionWidget>();
  widget->autoControl = AudioTransitionWidget::AutoControlTypes::AutoPlayPause;
  widget->UpdateWidgetProgress(0.5f, true);
  EXPECT_TRUE(audio->isPlaying());  // started as the volume came up
  // Resuming adds no entry to the recorded plays while a fresh start would, so this count tells
  // the two apart.
  const size_t plays = engine::AudioOutput::Current().plays().size();
  widget->UpdateWidgetProgress(0, true);
  EXPECT_FALSE(audio->isPlaying());
  widget->UpdateWidgetProgress(0.25f, true);
  EXPECT_TRUE(audio->isPlaying());
  EXPECT_EQ(audio->volume(), 0.25f);
  EXPECT_EQ(engine::AudioOutput::Current().plays().size(), plays) << "resumed, not started again";
  widget->SetVolumeIn(2);  // clamped to 1, heard at once
  EXPECT_EQ(widget->VolumeIn(), 1);
  widget->SetVolumeIn(0.4f);
  // The volume is progress times VolumeIn. Progress is still 0.25 from the last update, so 0.25 x
  // 0.4 gives 0.1 without another update.
  EXPECT_EQ(audio->volume(), 0.1f);
  // Progress is limited to 1, so the volume stops at 0.4 and does not reach 0.6.
  widget->UpdateWidgetProgress(1.5f, true);
  EXPECT_EQ(audio->volume(), 0.4f);
}

TEST_F(TransitionGlueTest, InstantMovesCanBeLeftOut) {
  TransitionManagerEventTrigger* trigger = nullptr;
  GenericValueTransitionManager* panel = Panel([&](GenericValueTransitionManager& m) {
    trigger = m.gameObject()->AddComponent<TransitionManagerEventTrigger>();
    trigger->ignoreInstantTransition = true;
    Note(trigger->transitionInCompleted, "in completed");
  });
  panel->TransitionIn(true);
  EXPECT_THAT(notes, IsEmpty());
  // Brings the panel back out so that it can be shown again. Only the in completion has a
  // listener, so this leaves no note.
  panel->TransitionOut(true);
  // The flag takes effect on a trigger that is already awake, so it can be switched between moves.
  trigger->ignoreInstantTransition = false;
  panel->TransitionIn(true);
  EXPECT_THAT(notes, ElementsAre("in completed"));

  // One on another object speaks only while it is active and enabled.
  auto* elsewhere = Make("elsewhere")->AddComponent<TransitionManagerEventTrigger>();
  elsewhere->transitionManager = panel;
  // Called after transitionManager is assigned, so Awake runs with the panel already in place.
  elsewhere->Awake();
  Note(elsewhere->transitionOutCompleted, "elsewhere out");
  elsewhere->SetEnabled(false);
  panel->TransitionOut(true);
  EXPECT_THAT(notes, ElementsAre("in completed"));
}

TEST_F(TransitionGlueTest, AShownItemHidesItselfAfterItsDelayUnlessHiddenEarlier) {
  TransitionOutWhenInCompleted* hider = nullptr;
  GenericValueTransitionManager* panel = Panel([&](GenericValueTransitionManager& m) {
    hider = m.gameObject()->AddComponent<TransitionOutWhenInCompleted>();
    // Two seconds are eight frames. The instant show completes within its call, so the wait starts
    // there: after seven frames the panel is still in, and the eighth sends it out.
    hider->SetDelay(2);
  });
  panel->TransitionIn(true);
  Frames(7);
  EXPECT_EQ(panel->State(), State::In);
  Frames(1);
  EXPECT_EQ(panel->State(), State::TransitionOut);

  // An out move asked for earlier stops the wait: the next show waits its whole delay again.
  Frames(4);
  panel->TransitionIn(true);
  Frames(4);
  panel->TransitionOut();
  panel->TransitionIn(true);
  // One second of the first wait had passed before the panel was hidden. Had that wait survived,
  // it would end after four of these seven frames; the new one has run for only 1.75 s.
  Frames(7);
  EXPECT_EQ(panel->State(), State::In);

  // A negative delay is stored as 0, which hides the panel within the completion itself.
  hider->SetDelay(-1);
  EXPECT_EQ(hider->Delay(), 0);
  panel->TransitionIn();  // shown again: hidden at once
  EXPECT_EQ(panel->State(), State::TransitionOut);
}

TEST_F(TransitionGlueTest, ACanvasGroupTakesInputOnlyWhileFullyShown) {
  engine::CanvasGroup* group = nullptr;
  GenericValueTransitionManager* panel = Panel([&](GenericValueTransitionManager& m) {
    // Two frames of delay separate the request to hide from the start of the move, which is the
    // gap tested below.
    m.delayOut = 0.5f;
    group = m.gameObject()->AddComponent<engine::CanvasGroup>();
    m.gameObject()->AddComponent<CanvasGroupInteractableByTransition>();
  });
  // Input is off from the start of the in move and comes on only when the move completes.
  panel->TransitionIn();
  EXPECT_FALSE(group->interactable());
  Frames(4);
  EXPECT_TRUE(group->interactable());
  panel->TransitionOut();
  Frames(1);
  EXPECT_TRUE(group->interactable()) << "until the out move really starts";
  Frames(1);
  EXPECT_FALSE(group->interactable());
}

TEST_F(TransitionGlueTest, AModifierReTargetsAMoveThatIsNotMoving) {
  auto* move = AddManager<MoveTransitionManager>(world(), "drawer", [](MoveTransitionManager& m) {
    m.durationIn = 1;
    m.durationOut = 1;
  });
  auto* modifier = Make("modifier")->AddComponent<MoveTransitionModifier>();
  modifier->targetTran = move;
  modifier->ModifyDurationOut();  // the default -999 leaves it alone
  EXPECT_EQ(move->DurationOut(), 1);
  modifier->newDurationOut = 0.2f;
  modifier->ModifyDurationOut();
  EXPECT_EQ(move->DurationOut(), 0.2f);
  // Changing one duration leaves the other as it was.
  EXPECT_EQ(move->DurationIn(), 1);

  modifier->newPosIn = {5, 0, 0};
  modifier->newPosOut = {-5, 0, 0};
  move->TransitionIn();
  // One frame into a one-second move. A change of the end position now is ignored, and PositionIn
  // keeps its earlier value.
  Tick(kFrame);
  modifier->ModifyPoseIn();  // moving: nothing
  EXPECT_EQ(move->PositionIn(), engine::Vector3(1, 1, 1));
  Frames(4);
  // Unlike the single-value calls, this one writes everything, including a duration that was never
  // set. It also leaves the drawer standing at its new out position, although it was in before.
  modifier->ModifyAll();
  EXPECT_EQ(move->PositionIn(), engine::Vector3(5, 0, 0));
  EXPECT_EQ(move->DurationIn(), 0);  // the default -999 stored as none
  EXPECT_EQ(move->State(), State::Out) << "waits at its new out end";
  EXPECT_EQ(move->transform()->localPosition(), engine::Vector3(-5, 0, 0));
  // Copies the drawer's current in position into the modifier's own newPosOut field, ready for a
  // later modify call.
  modifier->GetTranPosInAsNewOut();
  EXPECT_EQ(modifier->newPosOut, engine::Vector3(5, 0, 0));
}

TEST_F(TransitionGlueTest, LerpsFollowTheProgressAndTheVolumePlaysWhileAboveZero) {
  LerpsTransition* lerps = AddManager<LerpsTransition>(world(), "lerps", [](LerpsTransition& m) {
    m.gameObject()->AddComponent<engine::AudioSource>()->SetClip(
        m.world().resources().Create<engine::AudioClip>("wind", 5.f));
    m.gameObject()->AddComponent<LerpFloat>()->type = LerpFloat::Types::AudioVolume;
    auto* scale = m.gameObject()->AddComponent<LerpVector3>();
    scale->type = LerpVector3::Types::Scale;
    scale->from = {1, 1, 1};
    scale->to = {3, 3, 3};
  });
  auto* audio = lerps->GetComponent<engine::AudioSource>();
  // The manager is brought in first; after that the progress is set by hand, with no time passing.
  lerps->TransitionIn(true);
  lerps->SetProgressValue(0);
  EXPECT_FALSE(audio->isPlaying());
  // Halfway the scale is 1 + (3 - 1) x 0.5 = 2, and the volume is 0.5. Rising above zero also
  // starts the sound.
  lerps->SetProgressValue(0.5f);
  EXPECT_TRUE(audio->isPlaying());
  EXPECT_EQ(audio->volume(), 0.5f);
  EXPECT_EQ(lerps->transform()->localScale(), engine::Vector3(2, 2, 2));
  lerps->SetProgressValue(0);
  EXPECT_FALSE(audio->isPlaying());
  // Progress beyond 1 extrapolates: 1 + 2 x 1.5 = 4.
  lerps->SetProgressValue(1.5f);  // not clamped
  EXPECT_EQ(lerps->transform()->localScale(), engine::Vector3(4, 4, 4));

  // A UI rectangle moves by its anchored position; reading takes it back.
  engine::GameObject* card = world().CreateGameObject<engine::RectTransform>("card");
  auto* position = card->AddComponent<LerpVector3>();
  // The start stays at its default of zero, so half progress gives (5, 10). The 30 has no effect,
  // as an anchored position has only x and y.
  position->to = {10, 20, 30};
  position->Lerp(0.5f);
  EXPECT_EQ(static_cast<engine::RectTransform*>(card->transform())->anchoredPosition(), engine::Vector2(5, 10));
  // Stores the current position as the new start, with z at 0.
  position->ReadFromValue();
  EXPECT_EQ(position->from, engine::Vector3(5, 10, 0));
}

TEST_F(TransitionGlueTest, TheProgressIsANumber) {
  GenericValueTransitionManager* panel = Panel([](GenericValueTransitionManager&) {});
  auto* sync = Make("progress")->AddComponent<TransitionManagerProgressSync>();
  // Without a transition to follow, the value reads as 0.
  EXPECT_EQ(sync->ValueAsFloat(), 0);
  sync->valueTransition = panel;
  panel->TransitionIn();
  Frames(1);
  EXPECT_EQ(sync->ValueAsFloat(), 0.25f);
  // Progress ends at 1, so the request for another maximum is ignored.
  sync->SetMaxValueAsFloat(5);
  EXPECT_EQ(sync->MaxValueAsFloat(), 1);
}

}  // namespace
}  // namespace wx
