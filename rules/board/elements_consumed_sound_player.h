#pragma once
// The sound of a consumed selection, one per board: the swap sound for a swap, the sound of the
// consumed tiles' element for a generation or a spell cast. It plays through the clip setting
// player on its own object.
#include "engine/component.h"
#include "engine/object.h"
#include "framework/containers/serializable_dictionary.h"
#include "framework/finders/component_getter.h"
#include "media/audio/audio_clip_setting.h"
#include "rules/board/element_type.h"
#include "rules/board/elements_board.h"

namespace wx {

class ElementsConsumedSoundPlayer : public engine::Behaviour {
 public:
  class SoundByElementTypeDict : public SerializableEnumKeyDictionary<ElementType, AudioClipSetting> {};

  // Finds the board among the component's parents.
  ComponentGetter<ElementsBoard> boardGetter;
  // The sound of a generation or cast, by the element consumed; an element without an entry is
  // silent.
  SoundByElementTypeDict usedSoundDict;
  AudioClipSetting swapSound;

  void HandleElementsConsumed(ElementsBoard* board, ElementsBoard::ButtonList consumedButtons,
                              ElementsBoard::OperationPtr operation);

  void OnEnable() override;
};

}  // namespace wx
