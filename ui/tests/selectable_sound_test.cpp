/*
 * Checks which sounds a button plays for hover, selection and submission, and on which audio
 * object. Tests drive the pointer, the event system or the sound component directly, then compare
 * the audio output's log of plays, which keeps growing through a test, so later expectations
 * include earlier sounds. Without an audio source the sounds go to a shared global player; with
 * one they go to that source or to a temporary copy. Muting wins over a forced play, while a
 * forced play wins over a button that is not interactable.
 */
#include "ui/sounds/selectable_sound.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/testing/ui_fixture.h"
#include "engine/ui/button.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A button at (100, 100) whose sounds are clips named "select", "submit" and "hover".
class SelectableSoundTest : public engine::testing::UiTest {
 protected:
  SelectableSoundTest() {
    GameObject* go = PlaceImage("Play", {100, 100}, {80, 40});
    button_ = go->AddComponent<engine::Button>();
    sound_ = go->AddComponent<SelectableSound>();
    sound_->select.clipSetting.defaultClip = Clip("select");
    sound_->submit.clipSetting.defaultClip = Clip("submit");
    sound_->hover.clipSetting.defaultClip = Clip("hover");
  }
  using GameObject = engine::GameObject;
  engine::AudioClip* Clip(const std::string& name) { return world().resources().Create<engine::AudioClip>(name, 0.5f); }
  // The clips played so far, with the object each played on.
  std::vector<std::string> Played() const {
    // Clip and object are joined into one string, so a single ordered comparison covers what was
    // played, where and in which order.
    std::vector<std::string> played;
    for (const engine::AudioPlay& play : engine::AudioOutput::Current().plays())
      played.push_back(play.clip->name() + " on " + play.objectName);
    return played;
  }

  engine::Button* button_ = nullptr;
  SelectableSound* sound_ = nullptr;
};

TEST_F(SelectableSoundTest, HoverPressAndSelectSoundOnTheGlobalChannelAndSubmitSounds) {
  MouseAt({100, 100});
  PressAt({100, 100});
  ReleaseAt({100, 100});
  engine::BaseEventData data(eventSystem());
  // Submits without the pointer, as a pad or key would. This gives the second submit sound; the
  // first comes from the mouse press and release above.
  sound_->OnSubmit(data);
  EXPECT_THAT(Played(), ElementsAre("hover on Global Audio Player: Sound", "select on Global Audio Player: Sound",
                                    "submit on Global Audio Player: Sound", "submit on Global Audio Player: Sound"));
}

TEST_F(SelectableSoundTest, MutedSoundsAndANotInteractableSelectableAreSilentUnlessForced) {
  sound_->SetMuteHover(true);
  sound_->SetMuteSelect(true);
  MouseAt({100, 100});
  ClickAt({100, 100});
  EXPECT_THAT(Played(), ElementsAre("submit on Global Audio Player: Sound"));

  sound_->SetMuteHover(false);
  sound_->SetMuteSelect(false);
  button_->SetInteractable(false);
  // The pointer is still on the button from the click, so it must leave first for the next move to
  // count as a new hover.
  MouseAt({300, 300});
  MouseAt({100, 100});
  eventSystem()->SetSelectedGameObject(button_->gameObject());
  sound_->PlaySubmitSound();
  sound_->PlayHoverSound();
  // Still the one submit from before: hover, selection and both plain Play calls were silent.
  EXPECT_EQ(Played().size(), 1u);
  sound_->ForcePlaySubmitSound();
  sound_->ForcePlayHoverSound();
  EXPECT_THAT(Played(), ElementsAre("submit on Global Audio Player: Sound", "submit on Global Audio Player: Sound",
                                    "hover on Global Audio Player: Sound"));
  sound_->SetMuteSubmit(true);
  // Muted, so even the forced call adds nothing to the three plays.
  sound_->ForcePlaySubmitSound();
  EXPECT_EQ(Played().size(), 3u);
}

TEST_F(SelectableSoundTest, OnClickASubmitSoundsOnlyWhenTheReleaseIsOnTheButton) {
  sound_->pointerSubmitEvent = SelectableSound::PointerSubmitEvent::PointerClick;
  sound_->SetMuteHover(true);
  sound_->SetMuteSelect(true);
  // Pressed on the button but released elsewhere, which is no click. Hover and select are muted so
  // that a submit sound would be the sole entry.
  PressAt({100, 100});
  ReleaseAt({500, 500});
  EXPECT_THAT(Played(), IsEmpty());
  ClickAt({100, 100});
  EXPECT_THAT(Played(), ElementsAre("submit on Global Audio Player: Sound"));
}

TEST_F(SelectableSoundTest, WithAnAudioSourceTheSoundPlaysThereOrOnAnInstanceThatOutlivesTheButton) {
  auto* source = button_->gameObject()->AddComponent<engine::AudioSource>();
  // An unusual priority, looked for again on the temporary instance to show that it takes over the
  // source's settings.
  source->SetPriority(7);
  sound_->ForcePlaySubmitSound();
  EXPECT_THAT(Played(), ElementsAre("submit on Play"));

  sound_->createAudioInstance = true;
  sound_->ForcePlaySubmitSound();
  // Destroys the button together with its sound component and source, so sound_, button_ and
  // source must not be used from here on. The clip has to go on playing on the instance.
  engine::DestroyImmediate(button_->gameObject());
  EXPECT_THAT(Played(), ElementsAre("submit on Play", "submit on SelectableSound Audio Instance"));
  engine::GameObject* instance = world().Find("SelectableSound Audio Instance");
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->GetComponent<engine::AudioSource>()->priority(), 7);
  EXPECT_TRUE(instance->GetComponent<engine::AudioSource>()->isPlaying());
  // Gone after the clip's 0.5 s and a tenth.
  RunFor(0.55f, 0.05f);
  EXPECT_NE(world().Find("SelectableSound Audio Instance"), nullptr);
  RunFor(0.1f, 0.05f);
  EXPECT_EQ(world().Find("SelectableSound Audio Instance"), nullptr);
}

}  // namespace
}  // namespace wx
