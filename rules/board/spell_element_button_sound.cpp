/*
 * Turns the events of one tile and its board into sounds while the component is enabled. A
 * selection counts the like tiles to find its pitch; a deselection sounds unless a consumption of
 * this tile was recorded in the same frame, so the board has to raise ElementsConsumed before the
 * tile is deselected. Presses take a separate path that asks the board's owner whether it can act.
 */
#include "rules/board/spell_element_button_sound.h"

#include <algorithm>

#include "duel/creature.h"
#include "duel/creature_turn_based_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "media/audio/audio_source_extension_methods.h"
#include "rules/board/element_info.h"
#include "rules/board/spell_element_button.h"

namespace wx {

namespace {

// The play times shared by the tiles of one world, back to -1 whenever a scene loads, so that a
// new match never inherits a later time from the one before.
struct SharedPlayTimes {
  SharedPlayTimes() {
    // The handler keeps a pointer to this object and is not removed here, so the object must stay
    // at its address for as long as scenes can load.
    engine::World::Current().scenes().sceneLoaded.Add([this](engine::Scene, engine::LoadSceneMode) {
      lastActive = -1;
      lastInactive = -1;
    });
  }
  float lastActive = -1;
  float lastInactive = -1;
};

engine::PerWorld<SharedPlayTimes> sharedPlayTimes;

}  // namespace

float SpellElementButtonSound::LastActiveSoundPlayTime() { return sharedPlayTimes->lastActive; }

float SpellElementButtonSound::LastInactiveSoundPlayTime() { return sharedPlayTimes->lastInactive; }

engine::AudioSource* SpellElementButtonSound::MyAudio() const { return GetComponent<engine::AudioSource>(); }

void SpellElementButtonSound::OnEnable() {
  if (!button) return;
  ListenWhileEnabled(button->ActiveChanged, this, &SpellElementButtonSound::HandleActiveChanged);
  // The board is looked up on enabling; without one at that moment, consumption is not followed.
  if (ElementsBoard* board = button->Board())
    ListenWhileEnabled(board->ElementsConsumed, this, &SpellElementButtonSound::HandleBoardElementsConsumed);
}

void SpellElementButtonSound::HandleActiveChanged(SpellElementButton* tile) {
  ElementsBoard* board = tile ? tile->Board() : nullptr;
  if (!board) return;
  if (tile->Active()) {
    const ElementType element = tile->ElementType();
    int count = static_cast<int>(std::count_if(board->activeButtons.begin(), board->activeButtons.end(),
                                               [element](const engine::Ref<SpellElementButton>& selected) {
                                                 return selected && selected->ElementType() == element;
                                               }));
    // The tile may be announced before or after the board lists it. The third Metal tile gives 3
    // when listed, or 2 plus 1 when not, so the index passed on is 2 either way.
    if (!board->IsButtonActive(tile)) ++count;
    PlayActiveSound(tile, count - 1);
  } else if (engine::Time().frameCount() != lastValidConsumeMyButtonFrameCount) {
    PlayInactiveSound();
  }
}

void SpellElementButtonSound::HandleBoardElementsConsumed(ElementsBoard*,
                                                          ElementsBoard::ButtonList consumedElementButtons,
                                                          ElementsBoard::OperationPtr operation) {
  // An invalid operation is not recorded, so a deselection that comes with it still sounds.
  if (!operation || operation->operationType == CreatureOperation::OperationType::Invalid || !button) return;
  const bool mine =
      std::any_of(consumedElementButtons.begin(), consumedElementButtons.end(),
                  [this](const engine::Ref<SpellElementButton>& tile) { return tile.get() == button.get(); });
  // Storing the frame instead of a flag means nothing has to be reset: the mark loses its effect
  // in the next frame.
  if (mine) lastValidConsumeMyButtonFrameCount = engine::Time().frameCount();
}

void SpellElementButtonSound::PlayActiveSound(SpellElementButton* tile, int activeIndex) {
  engine::AudioSource* audio = MyAudio();
  const float now = engine::Time().time();
  // Equal times are refused too, which silences further tiles in the same frame. The starting
  // value of -1 lets a note sound at time 0.
  if (!audio || !tile || now <= sharedPlayTimes->lastActive) return;
  ElementInfo* info = ElementInfo::GetByElementType(tile->ElementType());
  engine::AudioClip* clip = info ? info->activeSound.Clip() : nullptr;
  if (!clip) return;
  // With a pitch of 1 and a step of 0.1, the third like tile (index 2) sounds at 1.2.
  const float pitch = info->activeSound.Pitch() + info->activeSoundDeltaPitch * static_cast<float>(activeIndex);
  AudioSourceExtensionMethods::PlayOneShot(audio, clip, info->activeSound.Volume(), pitch);
  // Written only once a note was played, so a tile without a clip does not silence another in the
  // same frame.
  sharedPlayTimes->lastActive = now;
}

void SpellElementButtonSound::PlayInactiveSound() {
  engine::AudioSource* audio = MyAudio();
  const float now = engine::Time().time();
  // Compared with its own time, so a selection note in the same frame does not block this one.
  if (!audio || now <= sharedPlayTimes->lastInactive) return;
  AudioSourceExtensionMethods::PlayOneShot(audio, &inactiveSound, 1);
  sharedPlayTimes->lastInactive = now;
}

void SpellElementButtonSound::TryToPlayNotWorkingSubmitSound() {
  engine::AudioSource* audio = MyAudio();
  if (!button || !audio) return;
  ElementsBoard* board = button->Board();
  Creature* owner = board ? board->Owner() : nullptr;
  CreatureTurnBasedBehaviour* turns = owner ? owner->TurnBasedBehaviour() : nullptr;
  // A missing board, owner or turn behaviour counts as being unable to act, and the refusal
  // sounds.
  if (turns && turns->CanDoOperation()) return;
  AudioSourceExtensionMethods::PlayOneShot(audio, &notWorkingSubmitSound, 1);
}

void SpellElementButtonSound::OnSubmit(engine::BaseEventData&) { TryToPlayNotWorkingSubmitSound(); }

void SpellElementButtonSound::OnPointerDown(engine::PointerEventData&) { TryToPlayNotWorkingSubmitSound(); }

}  // namespace wx
