/*
 * Writes a configure's values into a creature through shared setters that pass over a part the
 * creature lacks. The basic configure holds absolute values, while the battle configure turns
 * offsets into sums with the defaults, and can put the same sums into a save record. Both Setups
 * return at once for a creature that is not alive.
 */
#include "duel/creature_configure.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "duel/creature.h"
#include "duel/creature_finder.h"
#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "presentation/creature_skin_manager.h"
#include "rules/board/elements_board.h"

namespace wx {

namespace {

// A default plus an offset that came from a saved choice: at least 1, and never past the largest
// int.
int AtLeastOne(int defaultValue, int offset) {
  // Added in 64 bits, since 30 plus the largest int would overflow an int; the clamp brings it
  // back to the largest int. An offset of -50 on 30 gives -20 and then 1.
  const std::int64_t sum = std::int64_t{defaultValue} + offset;
  return static_cast<int>(std::clamp<std::int64_t>(sum, 1, std::numeric_limits<int>::max()));
}

}  // namespace

void CreatureConfigure::SetupCreatureByIndex(int creatureIndex) {
  if (Creature* creature = CreatureFinder::FindCreatureByIndex(creatureIndex)) Setup(creature);
}

// typeid of the object itself yields its dynamic type, so a derived configure without an override
// is named by its own class.
std::string CreatureConfigure::ToString() const { return engine::detail::ShortTypeName(typeid(*this)); }

void CreatureConfigure::SetTurnsPerRound(Creature& creature, int turnsPerRound) {
  for (CreatureTurnBasedBehaviour* turns :
       creature.gameObject()->GetComponentsInChildren<CreatureTurnBasedBehaviour>(true))
    turns->SetTurnsPerRound(turnsPerRound);
}

void CreatureConfigure::SetHpTotal(Creature& creature, int hpTotal) {
  CreatureStats* stats = creature.Stats();
  if (!stats) return;
  // The total goes first so that the clamping setter already works with the new total.
  stats->hpTotal = hpTotal;
  stats->SetHpCurrent(hpTotal);
}

void CreatureConfigure::SetBoardLength(Creature& creature, int elementsPerRow) {
  if (ElementsBoard* board = creature.ElementsBoard()) board->SetRowElementsCount(elementsPerRow);
}

void CreatureConfigureBasic::Setup(Creature* creature) {
  if (!engine::IsAlive(creature)) return;
  SetHpTotal(*creature, hpTotal);
  SetBoardLength(*creature, elementsPerRow);
  // Without the flag the source keeps the weights it has; with it the whole list is replaced, not
  // merged.
  if (overrideElementWeights)
    if (ElementsSource* source = creature->ElementsSource()) source->weightedElementTypes = weightedElementTypes;
  if (overrideCharacterMaterial)
    if (CreatureSkinManager* skins = creature->SkinManager()) skins->SetMaterial(overrideCharacterMaterial.get());
  SetTurnsPerRound(*creature, turnsPerRound);
}

std::string CreatureConfigureBasic::ToString() const { return engine::ToJson(*this); }

void CreatureConfigureBasic::OnBeforeSerialize() {
  // A filled list stays as it is while overriding, so running this again changes nothing more.
  if (overrideElementWeights && weightedElementTypes.empty())
    weightedElementTypes = {{ElementType::Metal, 1},
                            {ElementType::Wood, 1},
                            {ElementType::Water, 1},
                            {ElementType::Fire, 1},
                            {ElementType::Earth, 1}};
  else if (!overrideElementWeights)
    weightedElementTypes.clear();
}

int CreatureConfigureBattle::HpTotal() const { return AtLeastOne(DefaultHpTotal, hpOffset); }
int CreatureConfigureBattle::ActionPointsCount() const {
  return AtLeastOne(DefaultActionPointsCount, actionPointsOffset);
}
int CreatureConfigureBattle::BoardLength() const { return AtLeastOne(DefaultBoardLength, boardLengthOffset); }

void CreatureConfigureBattle::Setup(Creature* creature) {
  if (!engine::IsAlive(creature)) return;
  if (CreatureSkinManager* skins = creature->SkinManager()) skins->SetSkinById(skinId);
  // A zero offset leaves the creature's own hit points and turns alone instead of forcing 30 and
  // 3. The board length has no such test: offset 0 sets it to 7.
  if (hpOffset != 0) SetHpTotal(*creature, HpTotal());
  if (actionPointsOffset != 0) SetTurnsPerRound(*creature, ActionPointsCount());
  SetBoardLength(*creature, BoardLength());
}

CreatureSaveData CreatureConfigureBattle::CreateNewCreatureSaveData(int creatureId) const {
  CreatureSaveData data;
  data.id = creatureId;
  data.skinId = skinId;
  // The record needs complete values, so here a zero offset still stores the default: 30 as both
  // total and current hit points.
  data.hpMax = HpTotal();
  data.hpCurrent = HpTotal();
  data.turnsPerRound = ActionPointsCount();
  data.elementsPerRow = BoardLength();
  return data;
}

std::string CreatureConfigureBattle::ToString() const {
  return engine::Format("{0}[skin = {1}, hpOffset = {2}, actionPoitsOffset = {3}, boardOffset = {4}]",
                        "CreatureConfigureBattle", skinId, hpOffset, actionPointsOffset, boardLengthOffset);
}

}  // namespace wx
