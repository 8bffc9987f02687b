/*
 * Writes a story level's set-up straight into the creature's components, skipping those it does
 * not have. The three Setups do not call one another, so each applies its own part alone. The
 * shared one goes from the board over the interface to hit points and effects; the player's one
 * edits a record of the previous match and then loads it into the creature.
 */
#include "duel/creature_configure_game_level.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "duel/ai_mage_behaviour.h"
#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/saves/local_match_saver.h"
#include "engine/log.h"
#include "presentation/creature_animator_controller.h"
#include "presentation/creature_model.h"
#include "presentation/creature_ui.h"
#include "rules/board/elements_board.h"
#include "rules/board/elements_source.h"
#include "rules/board/spell_element_button.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_change_reason.h"

namespace wx {

namespace {

// Hides the row, or writes its elements into the tiles from `start` on while there are tiles.
void SetupRow(ElementsBoard& board, const CreatureConfigureGameLevel::RowSetup& row, int rowIndex, int start) {
  // Hiding wins over filling: the elements of a hidden row are not looked at.
  if (row.isHidden) {
    board.SetRowButtonsVisible(rowIndex, false);
    return;
  }
  for (std::size_t i = 0; i < row.predefinedElements.size(); ++i) {
    // The sum is made in 64 bits so that a large start cannot overflow. The first index without a
    // tile ends the loop, and the remaining elements are dropped.
    const std::int64_t index = std::int64_t{start} + static_cast<std::int64_t>(i);
    SpellElementButton* tile = index <= INT32_MAX ? board.GetButtonByIndex(static_cast<int>(index)) : nullptr;
    if (!tile) break;
    tile->SetElementType(row.predefinedElements[i]);
  }
}

}  // namespace

void CreatureConfigureGameLevel::Setup(Creature* creature) {
  if (!engine::IsAlive(creature)) return;
  ElementsBoard* board = creature->ElementsBoard();
  if (board) {
    SetupRow(*board, bottomRowSetup, 0, 0);
    // The top row begins where the bottom one ends: with 7 tiles per row its first element goes to
    // tile 7 and its third to tile 9.
    SetupRow(*board, topRowSetup, 1, board->RowElementsCount());
  }
  if (!predefinedFutureElements.empty())
    if (ElementsSource* source = creature->ElementsSource())
      for (std::size_t i = 0; i < predefinedFutureElements.size(); ++i)
        source->SetFutureElement(static_cast<int>(std::min<std::size_t>(i + 1, INT32_MAX)),
                                 predefinedFutureElements[i]);
  if (board) board->SetDisplayAsSample(elementsBoardDisplayAsSample);
  if (CreatureUi* ui = creature->Ui()) {
    BoolBehaviour::Set(ui->elementsPreviewerVisible, elementsPreviewerVisible);
    BoolBehaviour::Set(ui->endRoundButtonVisible, endRoundButtonVisible);
    BoolBehaviour::Set(ui->statsVisible, statsVisible);
    BoolBehaviour::Set(ui->hpVisible, hpVisible);
    BoolBehaviour::Set(ui->turnsVisible, turnsVisible);
  }
  if (CreatureAnimatorController* animator = creature->AnimatorController())
    animator->noDefendingIdle = noDefendingIdle;
  // These indexes count over the whole board, not per row; one for which the board gives no tile
  // is passed over.
  if (board)
    for (int index : hideElementButtonIndexes)
      if (SpellElementButton* tile = board->GetButtonByIndex(index)) tile->SetVisible(false);
  // The damage is relative, so a second Setup would take it again. 30 hit points with a damage of
  // 12 leave 18, with 45 they leave 0; zero or negative damage changes nothing.
  if (startHpDamage > 0)
    if (CreatureStats* stats = creature->Stats())
      stats->SetHpCurrent(
          static_cast<int>(std::max<std::int64_t>(std::int64_t{stats->HpCurrent()} - startHpDamage, 0)));
  // A saved effect that yields no object is skipped, and the others are still applied in list
  // order.
  if (CreatureEffectsManager* effects = creature->Effects())
    for (const EffectSaveData& saved : startEffects)
      if (std::shared_ptr<Effect> effect = saved.CreateEffect())
        effects->ApplyEffect(effect, creature,
                             std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::LoadFromSave));
}

void CreatureConfigureGameLevelNpc::Setup(Creature* creature) {
  if (!engine::IsAlive(creature)) return;
  // Only an AiMageBehaviour takes the tuning; with another turn behaviour, or none, the settings
  // below still apply.
  if (auto* ai = dynamic_cast<AiMageBehaviour*>(creature->TurnBasedBehaviour())) {
    ai->SetIntelligence(intelligence);
    ai->aggressive = aggressive;
  }
  if (CreatureStats* stats = creature->Stats()) {
    stats->SetInvincible(invincible);
    stats->SetCanRespawn(canRespawn);
  }
  if (CreatureEffectsManager* effects = creature->Effects()) effects->ImmuneToEffects = immuneToEffects;
  if (overrideCharacterModel)
    if (CreatureModel* model = creature->Model()) model->OverrideModel(overrideCharacterModel.get());
}

void CreatureConfigureGameLevelPc::Setup(Creature* creature) {
  if (!engine::IsAlive(creature)) return;
  if (CreatureUi* ui = creature->Ui()) {
    BoolBehaviour::Set(ui->forceHideWinResult, forceHideWinResult);
    // A text that is missing or not valid leaves the one the interface already has.
    if (LocalizedText::IsNotNullAndValid(&overrideWinText)) ui->winText = overrideWinText;
    if (LocalizedText::IsNotNullAndValid(&overrideLoseText)) ui->loseText = overrideLoseText;
  }
  if (!inheritStats) return;
  const LocalMatchSaver* saver = LocalMatchSaver::Instance();
  if (!saver) return;
  // Holding the shared pointer to the end keeps the match data alive while record points into its
  // list.
  const std::shared_ptr<MatchSaveData> previous = saver->PreviousMatchSaveData();
  if (!previous) {
    engine::Log::Warning("prevMatchSaveData is null. Cannot inheritStats.", creature);
    return;
  }
  CreatureSaveData* record = nullptr;
  for (CreatureSaveData& candidate : previous->creatureSaveDatas)
    if (candidate.id == creature->id) {
      record = &candidate;
      break;
    }
  if (!record) {
    engine::Log::WarningFormat(creature, "The previous match has no creature with ID {0}. Cannot inheritStats.",
                               creature->id);
    return;
  }
  // A creature that ended at 0 carries on with 1, and the total comes from its present stats: 0 of
  // 30 before, with a total of 40 now, becomes 1 of 40.
  record->hpCurrent = std::max(1, record->hpCurrent);
  if (const CreatureStats* stats = creature->Stats()) record->hpMax = stats->hpTotal;
  // The record is a reference into the data the saver handed out, so these edits stay in that
  // data. They have to precede LoadTo, which reads the record.
  record->description.clear();
  record->elementsFuture.clear();
  record->elementWeightByTypes.clear();
  record->skinId = 0;
  record->SaveTurnsFor(creature->TurnBasedBehaviour());
  record->LoadTo(creature, inheritBoardInfos, inheritTurnInfos);
}

}  // namespace wx
