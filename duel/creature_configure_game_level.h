#pragma once
// The creature configures of a story level: the board and interface set-up of either creature,
// the computer opponent's tuning, and the player's result texts and inheritance from the
// previous match.
#include <vector>

#include "duel/creature_configure.h"
#include "duel/saves/effect_save_data.h"
#include "engine/json.h"
#include "engine/object.h"
#include "localization/i_localized_texts_source.h"
#include "localization/localized_text.h"
#include "rules/board/element_type.h"

namespace wx {

class CreatureConfigureGameLevel : public CreatureConfigure {
 public:
  // One row of the board: hidden, or filled with these elements from its first tile.
  struct RowSetup {
    bool isHidden = false;
    std::vector<ElementType> predefinedElements;

    // A hidden row keeps no elements.
    void OnBeforeSerialize() {
      if (isHidden) predefinedElements.clear();
    }
  };

  // Become the coming elements 1, 2, ... of the element source.
  std::vector<ElementType> predefinedFutureElements;
  // Board row 1 (tiles n to 2n - 1).
  RowSetup topRowSetup;
  // Board row 0 (tiles 0 to n - 1).
  RowSetup bottomRowSetup;
  std::vector<int> hideElementButtonIndexes;
  bool elementsBoardDisplayAsSample = false;
  bool elementsPreviewerVisible = true;
  bool statsVisible = true;
  bool hpVisible = true;
  bool turnsVisible = true;
  bool endRoundButtonVisible = true;
  // Taken from the current hit points at the start.
  int startHpDamage = 0;
  // Applied at the start, put down to the creature itself.
  std::vector<EffectSaveData> startEffects;
  bool noDefendingIdle = false;

  void Setup(Creature* creature) override;
};
ENGINE_JSON_FIELDS(CreatureConfigureGameLevel::RowSetup, isHidden, predefinedElements);

// The computer opponent of a story level.
class CreatureConfigureGameLevelNpc : public CreatureConfigure {
 public:
  float intelligence = 1;
  float aggressive = 0.8f;
  bool invincible = false;
  bool canRespawn = false;
  bool immuneToEffects = false;
  // A template that replaces the creature's model.
  engine::Ref<engine::Object> overrideCharacterModel;

  void Setup(Creature* creature) override;
};

// The player's creature of a story level.
class CreatureConfigureGameLevelPc : public CreatureConfigure, public ILocalizedTextsSource {
 public:
  bool forceHideWinResult = false;
  LocalizedText overrideWinText;
  LocalizedText overrideLoseText;
  // Carry the creature on from the previous match of the match name: hit points (at least 1, of
  // the total it has now) and effects; with the two others also its board and its turns.
  bool inheritStats = false;
  bool inheritBoardInfos = false;
  bool inheritTurnInfos = false;

  void Setup(Creature* creature) override;
  std::vector<LocalizedText*> GetAllLocalizedTexts() override { return {&overrideWinText, &overrideLoseText}; }
};

}  // namespace wx
