/*
 * While enabled, it listens to the consumption event of the board found among its parents, picks
 * at most one clip setting for the operation and plays it once. A missing board, player or
 * dictionary entry leaves it silent.
 */
#include "rules/board/elements_consumed_sound_player.h"

#include "media/audio/audio_clip_setting_player.h"
#include "rules/board/spell_element_button.h"

namespace wx {

using OperationType = CreatureOperation::OperationType;

void ElementsConsumedSoundPlayer::OnEnable() {
  ElementsBoard* board = boardGetter.GetComponentInParent(this);
  if (!board) return;
  ListenWhileEnabled(board->ElementsConsumed, this, &ElementsConsumedSoundPlayer::HandleElementsConsumed);
}

void ElementsConsumedSoundPlayer::HandleElementsConsumed(ElementsBoard*, ElementsBoard::ButtonList consumedButtons,
                                                         ElementsBoard::OperationPtr operation) {
  AudioClipSettingPlayer* player = GetComponent<AudioClipSettingPlayer>();
  if (!operation || !player) return;
  const AudioClipSetting* sound = nullptr;
  switch (operation->operationType) {
    case OperationType::Swap:
      sound = &swapSound;
      break;
    case OperationType::Generate:
    case OperationType::SpellCast:
      // The first tile stands for them all, since a generation or cast uses tiles of one element;
      // the event comes before the operation is performed.
      if (!consumedButtons.empty() && consumedButtons.front())
        sound = usedSoundDict.Dictionary().Find(consumedButtons.front()->ElementType());
      break;
    default:
      break;
  }
  if (!sound) return;
  player->SetClipSetting(*sound);
  player->PlayOneShot();
}

}  // namespace wx
