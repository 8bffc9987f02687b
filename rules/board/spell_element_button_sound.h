#pragma once
// The notes of one tile: a rising note as tiles of one element join a selection, a note when the
// tile leaves a selection (silent when an operation consumed it), and a refusal when the player
// presses it while the creature may not act. All tiles of a world share the times of their last
// notes, so at most one selection note and one deselection note sound per frame; the times start
// again with every scene load.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/event_handlers.h"
#include "media/audio/audio_clip_setting.h"
#include "rules/board/elements_board.h"

namespace engine {
class AudioSource;
}

namespace wx {

class SpellElementButton;

class SpellElementButtonSound : public engine::Behaviour,
                                public engine::ISubmitHandler,
                                public engine::IPointerDownHandler {
 public:
  // Game time of the last selection and deselection notes of any tile; -1 before the first.
  static float LastActiveSoundPlayTime();
  static float LastInactiveSoundPlayTime();

  engine::Ref<SpellElementButton> button;
  AudioClipSetting notWorkingSubmitSound;
  AudioClipSetting inactiveSound;
  // The frame in which an operation last consumed the tile.
  int lastValidConsumeMyButtonFrameCount = -1;

  void HandleActiveChanged(SpellElementButton* tile);
  void HandleBoardElementsConsumed(ElementsBoard* source, ElementsBoard::ButtonList consumedElementButtons,
                                   ElementsBoard::OperationPtr operation);
  // The tile's element's selection note, one step higher per like tile selected before it.
  void PlayActiveSound(SpellElementButton* tile, int activeIndex);
  void PlayInactiveSound();
  // Unless the tile's creature may act now.
  void TryToPlayNotWorkingSubmitSound();

  void OnSubmit(engine::BaseEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;

  void OnEnable() override;

 private:
  engine::AudioSource* MyAudio() const;
};

}  // namespace wx
