/*
 * Copies a live creature's match state into a plain record and writes such a record back onto a
 * creature. The constructor captures and LoadTo restores, both through the creature's components,
 * and a component that is absent is passed over, which leaves the record's defaults or the
 * creature's state as they were. The steps depend on their order: the row length is read before
 * the coming elements are asked for, the random state after them, and on loading the effects are
 * settled before the weights and turns are written.
 */
#include "duel/saves/creature_save_data.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "engine/format.h"
#include "presentation/creature_skin.h"
#include "presentation/creature_skin_manager.h"
#include "rules/board/elements_board.h"
#include "rules/board/elements_source.h"
#include "rules/board/spell_element_button.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_change_reason.h"

namespace wx {

namespace {

using TurnType = CreatureTurnBasedBehaviour::TurnType;

// The index of an element among the weights: its value, 0 for a negative one.
std::size_t WeightIndex(ElementType element) {
  // Clamping comes before the cast because a negative value would wrap to a huge index and capture
  // would resize the weights to it; an element of -1 shares slot 0.
  const int value = static_cast<int>(element);
  return static_cast<std::size_t>(std::max(value, 0));
}

std::shared_ptr<EffectChangeReason> Reason(EffectChangeReason::ReasonType type) {
  return std::make_shared<EffectChangeReason>(type);
}

}  // namespace

CreatureSaveData::CreatureSaveData(Creature* creature, ComingElements comingElements) {
  if (!creature) return;
  id = creature->id;
  if (const CreatureStats* stats = creature->Stats()) {
    hpMax = stats->hpTotal;
    hpCurrent = stats->HpCurrent();
  }
  SaveTurnsFor(creature->TurnBasedBehaviour());

  ElementsSource* source = creature->ElementsSource();
  // Sets elementsPerRow, which the reads of coming elements below use as their count; without a
  // board the default of 7 stands.
  if (const ElementsBoard* board = creature->ElementsBoard()) {
    elementsPerRow = board->RowElementsCount();
    elementsCurrent.clear();
    for (const engine::Ref<SpellElementButton>& tile : board->buttons)
      if (tile) elementsCurrent.push_back(tile->ElementType());
  }
  elementsFuture.clear();
  if (source && comingElements == ComingElements::Peek) elementsFuture = source->PeekFutureElements(elementsPerRow);
  // Positions are counted from 1, so a row of 7 asks for 1 to 7.
  if (source && comingElements == ComingElements::Draw)
    for (int k = 1; k <= elementsPerRow; ++k) elementsFuture.push_back(source->GetFutureElement(k));

  description = creature->description;
  const CreatureSkinManager* skins = creature->SkinManager();
  const CreatureSkin* skin = skins ? skins->CurrentSkin() : nullptr;
  skinId = skin ? skin->id : kNoSkinId;

  effects.clear();
  if (const CreatureEffectsManager* manager = creature->Effects())
    for (const std::shared_ptr<Effect>& effect : manager->DurableEffects()) effects.emplace_back(effect.get());

  // In Draw mode the row has been drawn by now, so this state lies past those elements; taken
  // earlier, it would make a restored source draw them a second time.
  elementsRandomState.clear();
  if (source && source->ownRandom) {
    const engine::Random::State state = source->ownRandom->state();
    elementsRandomState.assign(state.s.begin(), state.s.end());
  }

  if (source) {
    // A later entry of the same element overwrites an earlier one.
    for (const ElementsSource::WeightedElementType& entry : source->weightedElementTypes) {
      const std::size_t index = WeightIndex(entry.element);
      // The list grows only as far as needed, with 1 in the gaps: from five weights, an element of
      // value 6 gives seven, and index 5 gets 1.
      if (elementWeightByTypes.size() < index + 1) elementWeightByTypes.resize(index + 1, 1.f);
      elementWeightByTypes[index] = entry.weight;
    }
  }
}

void CreatureSaveData::SaveTurnsFor(const CreatureTurnBasedBehaviour* behaviour) {
  if (!behaviour) return;
  turnsPerRound = behaviour->TurnsPerRound();
  turnsOfTypes.clear();
  const auto counts = behaviour->TurnsOfTypes();
  for (std::size_t type = 0; type < counts.size(); ++type) {
    if (counts[type] <= 0) continue;
    // Resizing only at a type that has turns fills the gaps with 0 and drops the tail: counts 2,
    // 0, 1, 0 are stored as 2, 0, 1.
    turnsOfTypes.resize(type + 1, 0);
    turnsOfTypes[type] = counts[type];
  }
}

// The id is not compared here, so the caller has to pair record and creature.
void CreatureSaveData::LoadTo(Creature* creature, bool loadBoardInfos, bool loadTurnsInfo) const {
  if (!creature) return;
  if (CreatureStats* stats = creature->Stats()) {
    // The maximum goes first, so that the setter runs with the record's maximum in place and not
    // the old one.
    stats->hpTotal = hpMax;
    stats->SetHpCurrent(hpCurrent);
  }

  if (loadBoardInfos) {
    if (ElementsBoard* board = creature->ElementsBoard()) {
      // Must precede the tile count below, which is taken from the buttons as they stand after
      // this call.
      board->SetRowElementsCount(elementsPerRow);
      const std::size_t tiles = std::min(elementsCurrent.size(), board->buttons.size());
      for (std::size_t i = 0; i < tiles; ++i)
        if (SpellElementButton* tile = board->buttons[i].get()) tile->SetElementType(elementsCurrent[i]);
    }
    ElementsSource* source = creature->ElementsSource();
    if (source && elementsRandomState.size() == kRandomStateWords) {
      engine::Random::State state;
      std::copy(elementsRandomState.begin(), elementsRandomState.end(), state.s.begin());
      // Gives the source a generator of its own even if it had none; the state is then set on it.
      source->ownRandom.emplace();
      source->ownRandom->SetState(state);
      // Replaces the whole queue, so an empty record empties it, whereas the branch below
      // overwrites only the positions it has elements for.
      source->futureElementals = elementsFuture;
    } else if (source && !elementsFuture.empty()) {
      for (std::size_t i = 0; i < elementsFuture.size(); ++i)
        source->SetFutureElement(static_cast<int>(i) + 1, elementsFuture[i]);
    }
  }

  // An empty description leaves the creature's own in place.
  if (!description.empty()) creature->description = description;
  // The manager keeps its skin for 255 (so the look-up is left out).
  if (skinId != kNoSkinId)
    if (CreatureSkinManager* skins = creature->SkinManager()) skins->SetSkinById(skinId);

  CreatureEffectsManager* manager = creature->Effects();
  if (manager) {
    // Effects are paired by type alone, and the first record of a type wins. The returned pointer
    // points into this record's list, which LoadTo does not change.
    const auto savedOfType = [this](EffectType type) -> const EffectSaveData* {
      const auto found = std::find_if(effects.begin(), effects.end(),
                                      [type](const EffectSaveData& saved) { return saved.effectType == type; });
      return found == effects.end() ? nullptr : &*found;
    };
    // Live effects without a record go; the effect that then stands at the same place is next.
    for (std::size_t i = 0; i < manager->DurableEffects().size();) {
      // The copied pointer keeps the effect alive through its removal and for the comparison after
      // it. With A, B, C live and no record for B, removing B at index 1 brings C there, so the
      // index stays.
      const std::shared_ptr<Effect> effect = manager->DurableEffects()[i];
      if (const EffectSaveData* saved = savedOfType(effect->type)) {
        saved->LoadTo(effect.get());
        ++i;
        continue;
      }
      manager->RemoveEffect(effect, Reason(EffectChangeReason::ReasonType::TimeElapse));
      // A removal that did not take the effect out (its reaction put it back) moves on.
      if (i < manager->DurableEffects().size() && manager->DurableEffects()[i] == effect) ++i;
    }
    // Runs after the pass above, so types that are still live have their time set already and are
    // skipped; only the missing ones are created.
    for (const EffectSaveData& saved : effects) {
      if (manager->HasEffectOfType(saved.effectType)) continue;
      if (std::shared_ptr<Effect> created = saved.CreateEffect())
        manager->ApplyEffect(created, creature, Reason(EffectChangeReason::ReasonType::LoadFromSave));
    }
  }

  if (ElementsSource* source = creature->ElementsSource()) {
    // Written after the effects, so the record overrides whatever their coming and going did to
    // these weights. Elements beyond the recorded list keep their weight.
    for (ElementsSource::WeightedElementType& entry : source->weightedElementTypes) {
      const std::size_t index = WeightIndex(entry.element);
      if (index < elementWeightByTypes.size()) entry.weight = elementWeightByTypes[index];
    }
  }

  if (loadTurnsInfo) {
    if (CreatureTurnBasedBehaviour* turns = creature->TurnBasedBehaviour()) {
      turns->SetTurnsPerRound(turnsPerRound);
      // The record leaves out trailing types without turns, so old turns of those types would
      // survive if they were not cleared first.
      turns->RemoveAllTurns();
      const std::size_t types = std::min<std::size_t>(turnsOfTypes.size(), CreatureTurnBasedBehaviour::kTurnTypeCount);
      for (std::size_t type = 0; type < types; ++type)
        turns->SetTurnsOfType(static_cast<TurnType>(type), turnsOfTypes[type]);
    }
  }
}

int CreatureSaveData::TurnsLeft() const {
  // Summed in a wider type so that it cannot wrap before the clamp: two counts of 2147483647
  // return 2147483647.
  long long sum = 0;
  for (int count : turnsOfTypes) sum += count;
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string CreatureSaveData::ToString() const {
  return engine::Format("Creature.{0} (Turns {1}, HP {2}/{3})", id, TurnsLeft(), hpCurrent, hpMax);
}

}  // namespace wx
