/*
 * Tests the components that accompany a button: the event trigger, the click confirmer, the click
 * by virtual button and the sounds. The base fixture places buttons and drives them by message, so
 * no pointer is needed. Each derived fixture adds its own subject and a record to compare: notes
 * with times, a count of clicks, or the list of sounds played. Where virtual input is used, the
 * component that writes it is created before those that read it, and Tick moves both on by a
 * frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/resources.h"
#include "engine/testing/ui_fixture.h"
#include "input/vinput/vinput_button_event_trigger.h"
#include "input/vinput/vinput_button_override.h"
#include "ui/buttons/button_extended.h"
#include "ui/buttons/generic_button_click_confirmer.h"
#include "ui/buttons/generic_button_event_trigger.h"
#include "ui/sounds/generic_button_sound.h"
#include "ui/sounds/vinput_button_event_trigger_sound.h"
#include "ui/vinput/generic_button_click_by_vinput.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ButtonCompanionsTest : public engine::testing::UiTest {
 protected:
  ButtonExtended* Button(const std::string& name, engine::GameObject* parent = nullptr) {
    return Place(name, {100, 100}, {80, 80}, parent)->AddComponent<ButtonExtended>();
  }
  // Goes through the button's own handler, which can refuse: a button that is not interactable
  // takes the message but raises no click.
  static void Click(GenericButton* button) { button->gameObject()->SendMessage("OnClicked"); }
  static void Press(GenericButton* button) { button->gameObject()->SendMessage("OnPressed"); }
  std::vector<std::string> notes;
};

TEST_F(ButtonCompanionsTest, TheEventTriggerRaisesTheBoundEventsWhileEnabled) {
  ButtonExtended* button = Button("Play");
  auto* trigger = Make("trigger")->AddComponent<GenericButtonEventTrigger>();
  trigger->pressed.AddListener([this] { notes.push_back("pressed"); });
  trigger->clicked.AddListener([this] { notes.push_back("clicked"); });
  // The trigger was enabled by AddComponent, before it had a button, and logs that once.
  EXPECT_EQ(logs().Texts(engine::LogType::Log),
            std::vector<std::string>{"trigger (GenericButtonEventTrigger).button is null!"});

  trigger->button = button;
  // Enables the trigger a second time, now with a button to bind to.
  trigger->SetEnabled(false);
  trigger->SetEnabled(true);
  Press(button);
  Click(button);
  EXPECT_THAT(notes, ElementsAre("pressed", "clicked"));

  // A button changed while enabled is still let go of.
  trigger->button = Button("Other");
  // The field names "Other" now, but the listeners are on "Play". Disabling must take them off
  // there, so the click on "Play" adds no note.
  trigger->SetEnabled(false);
  Click(button);
  EXPECT_THAT(notes, ElementsAre("pressed", "clicked"));
  EXPECT_EQ(logs().Count(engine::LogType::Log), 1);
}

TEST_F(ButtonCompanionsTest, ResettingTheEventTriggerFindsTheButtonBelowThenAbove) {
  // The order is Panel, Middle, Close, with the trigger on Middle, so there is a button on either
  // side to choose from.
  ButtonExtended* above = Button("Panel");
  engine::GameObject* middle = Place("Middle", {100, 100}, {80, 80}, above->gameObject());
  ButtonExtended* below = Button("Close", middle);
  auto* trigger = middle->AddComponent<GenericButtonEventTrigger>();
  trigger->Reset();
  EXPECT_EQ(trigger->button.get(), below);

  below->gameObject()->SetActive(false);  // inactive buttons count as well
  // Cleared first, because Reset leaves a button that is already set.
  trigger->button = nullptr;
  trigger->Reset();
  EXPECT_EQ(trigger->button.get(), below);

  // With Close gone, the button above is the only one left to find.
  engine::DestroyImmediate(below->gameObject());
  trigger->button = nullptr;
  trigger->Reset();
  EXPECT_EQ(trigger->button.get(), above);
  trigger->button = above;
  trigger->Reset();  // a set button stays
  EXPECT_EQ(trigger->button.get(), above);
}

class ClickConfirmerTest : public ButtonCompanionsTest {
 protected:
  ClickConfirmerTest() {
    button = Button("Cast");
    confirmer = button->gameObject()->AddComponent<GenericButtonClickConfirmer>();
    confirmer->onConfirmStart.AddListener([this] { Note("start"); });
    confirmer->onConfirmStop.AddListener([this] { Note("stop"); });
    confirmer->onConfirmedClick.AddListener([this] { Note("confirmed"); });
  }
  // Adds the time since the test's clock was last set to 0, such as "confirmed 0.5".
  void Note(const char* what) { notes.push_back(std::string(what) + " " + engine::Format("{0}", elapsed)); }
  // Frames of an exact binary length, so that the elapsed times add up exactly.
  void RunUntil(float seconds) {
    while (elapsed < seconds) {
      // Moved on before the frame runs, so a note made during a frame carries the time at its end:
      // a time-out in the fourth frame reads "stop 1".
      elapsed += kFrame;
      Tick(kFrame);
    }
  }
  static constexpr float kFrame = 0.25f;
  float elapsed = 0;
  ButtonExtended* button = nullptr;
  GenericButtonClickConfirmer* confirmer = nullptr;
};

TEST_F(ClickConfirmerTest, ASecondClickInTimeConfirmsAndALateOneStartsAgain) {
  struct Case {
    float secondClick;
    float timeScale;
    std::vector<std::string> notes;
  };
  // A click at 0.5 s falls within the confirm time of 1 s: confirmed, then stopped. One at 1.25 s
  // comes after the stop at 1 s and starts a new round.
  const Case cases[] = {
      {0.5f, 1, {"start 0", "confirmed 0.5", "stop 0.5"}},
      {1.25f, 1, {"start 0", "stop 1", "start 1.25"}},
      // The time-out runs on real time.
      {1.25f, 0, {"start 0", "stop 1", "start 1.25"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondClick);
    // The case before may have ended while confirming. This must come before the notes are
    // cleared, as it can add a "stop" of its own.
    confirmer->SetIsConfirming(false);
    notes.clear();
    elapsed = 0;
    world().time().SetTimeScale(c.timeScale);
    Click(button);
    RunUntil(c.secondClick);
    Click(button);
    EXPECT_THAT(notes, ElementsAre(c.notes[0], c.notes[1], c.notes[2]));
  }
}

TEST_F(ClickConfirmerTest, DisablingStopsConfirmingAndAClickOfANonInteractableButtonCountsForNothing) {
  Click(button);
  EXPECT_TRUE(confirmer->IsConfirming());
  confirmer->SetEnabled(false);
  EXPECT_FALSE(confirmer->IsConfirming());
  Click(button);  // not listened to while disabled
  confirmer->SetEnabled(true);
  button->SetInteractable(false);
  Click(button);
  // Three clicks gave a single start: the one while disabled and the one on the non-interactable
  // button left no note.
  EXPECT_THAT(notes, ElementsAre("start 0", "stop 0"));

  // Writing the same state only restarts the elapsed time.
  button->SetInteractable(true);
  Click(button);
  RunUntil(0.5f);
  // Already confirming for 0.5 s: the elapsed time goes back to 0, but no second "start" is
  // raised.
  confirmer->SetIsConfirming(true);
  EXPECT_EQ(confirmer->confirmTimeElapsed, 0);
  EXPECT_THAT(notes, ElementsAre("start 0", "stop 0", "start 0"));
}

class ClickByVinputTest : public ButtonCompanionsTest {
 protected:
  ClickByVinputTest() {
    // The writer first, so that the clicker sees its writes in the same frame.
    submit = Make("submit")->AddComponent<VinputButtonOverride>();
    submit->buttonName = "Submit";
    button = Button("Start");
    clicker = button->gameObject()->AddComponent<GenericButtonClickByVinput>();
    button->Clicked.Add([this](GenericButton*) { ++clicks; });
  }
  // A press takes two frames, one down and one up, so the next one is a new button down and not a
  // longer hold.
  void PressSubmit(int times) {
    for (int i = 0; i < times; ++i) {
      submit->button = true;
      Tick();
      submit->button = false;
      Tick();
    }
  }
  VinputButtonOverride* submit = nullptr;
  ButtonExtended* button = nullptr;
  GenericButtonClickByVinput* clicker = nullptr;
  int clicks = 0;
};

TEST_F(ClickByVinputTest, ClicksOncePerEnablingByDefault) {
  submit->button = true;
  Tick();
  Tick();  // held, not pressed again
  submit->button = false;
  Tick();
  PressSubmit(2);
  // The held press clicked once, and the two presses after it did nothing: the one click was used
  // up.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(clicker->clickTimes, 1);

  clicker->SetEnabled(false);
  clicker->SetEnabled(true);
  // Enabling again sets the count back to 0, which allows one more click.
  EXPECT_EQ(clicker->clickTimes, 0);
  PressSubmit(2);
  EXPECT_EQ(clicks, 2);

  clicker->triggerOnce = false;
  PressSubmit(3);
  EXPECT_EQ(clicks, 5);
  // One click since the last enabling and three more without the limit make 4, while clicks also
  // has the one from before: 5.
  EXPECT_EQ(clicker->clickTimes, 4);
}

TEST_F(ClickByVinputTest, WaitsForALiveInputModuleUnlessToldNotTo) {
  inputModule()->SetEnabled(false);
  PressSubmit(2);
  // Presses without a live module do not use up the single click either, as the next press still
  // gets it.
  EXPECT_EQ(clicks, 0);
  clicker->activeByUiInput = false;
  PressSubmit(1);
  EXPECT_EQ(clicks, 1);

  clicker->activeByUiInput = true;
  // The single click is spent by now, so the limit has to go for the checks that follow.
  clicker->triggerOnce = false;
  inputModule()->SetEnabled(true);
  PressSubmit(1);
  EXPECT_EQ(clicks, 2);
  // The module itself stays enabled, but its object is switched off, and that also stops the
  // clicks.
  eventSystem()->gameObject()->SetActive(false);
  PressSubmit(1);
  EXPECT_EQ(clicks, 2);
}

class ButtonSoundTest : public ButtonCompanionsTest {
 protected:
  engine::AudioClip* Clip(const char* name) { return world().resources().Create<engine::AudioClip>(name, 1.f); }
  // Lists the plays so far in order. The object's name tells which way a sound took: the button's
  // own source or the global player.
  std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (const engine::AudioPlay& play : engine::AudioOutput::Current().plays())
      out.push_back(play.objectName + " " + (play.clip ? play.clip->name() : "-"));
    return out;
  }
};

TEST_F(ButtonSoundTest, PressAndClickPlayTheirSoundsOnTheButtonsSourceOrTheGlobalChannel) {
  ButtonExtended* withSource = Button("Cast");
  // Keeps the source from adding a play of its own to the list.
  withSource->gameObject()->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
  ButtonExtended* plain = Button("Back");
  for (ButtonExtended* button : {withSource, plain}) {
    auto* sound = button->gameObject()->AddComponent<GenericButtonSound>();
    sound->press.defaultClip = Clip("press");
    sound->click.defaultClip = Clip("click");
  }
  Press(withSource);
  Click(withSource);
  Press(plain);
  Click(plain);
  // The click that follows must not add a fifth sound.
  plain->SetInteractable(false);
  Click(plain);
  EXPECT_THAT(Played(), ElementsAre("Cast press", "Cast click", "Global Audio Player: Sound press",
                                    "Global Audio Player: Sound click"));
}

TEST_F(ButtonSoundTest, AVirtualButtonTriggerSoundsAtEachDownRepeatsIncludedWhileEnabled) {
  auto* jump = Make("Jump")->AddComponent<VinputButtonOverride>();  // writes before the readers
  jump->buttonName = "Jump";
  std::vector<VinputButtonEventTriggerSound*> sounds;
  for (const char* name : {"Jump key", "Jump pad"}) {
    auto* object = Make(name);
    // Only "Jump key" gets a source, so "Jump pad" has to use the global channel.
    if (sounds.empty()) object->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    object->AddComponent<VinputButtonEventTrigger>()->SetInputActionsPerSecond(10);
    auto* sound = object->AddComponent<VinputButtonEventTriggerSound>();
    sound->buttonDown.defaultClip = Clip("tick");
    sounds.push_back(sound);
  }
  jump->button = true;
  for (int i = 0; i < 65; ++i) Tick(0.01f);  // the press and one repeat, at 0.6 s of holding
  jump->button = false;
  Tick(0.01f);
  // Two objects with two downs each give four plays, one per object at the press and again at the
  // repeat.
  EXPECT_THAT(Played(), ElementsAre("Jump key tick", "Global Audio Player: Sound tick", "Jump key tick",
                                    "Global Audio Player: Sound tick"));
  // The triggers stay enabled and still see the new press; only the sounds have stopped listening,
  // so the list stays at four.
  for (auto* sound : sounds) sound->SetEnabled(false);
  jump->button = true;
  Tick(0.01f);
  EXPECT_EQ(Played().size(), 4u);
}

}  // namespace
}  // namespace wx
