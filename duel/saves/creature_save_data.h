#pragma once
// One creature of a saved match: hit points, turns, board tiles, coming elements, description,
// skin, element weights and durable effects. Records are matched to the scene's creatures by id.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "duel/saves/effect_save_data.h"
#include "engine/json.h"
#include "rules/board/element_type.h"

namespace wx {

class Creature;
class CreatureTurnBasedBehaviour;

struct CreatureSaveData {
  // The skin id that stands for no skin.
  static constexpr int kNoSkinId = 255;

  int id = 0;
  int hpMax = 30;
  int hpCurrent = 30;
  int turnsPerRound = 3;
  // Turns left per CreatureTurnBasedBehaviour::TurnType, by the type's value; trailing types
  // without turns are left out.
  std::vector<int> turnsOfTypes;
  // Tiles per board row; the board has two rows.
  int elementsPerRow = 7;
  // Every tile's element, in the board's tile order (bottom row first).
  std::vector<ElementType> elementsCurrent;
  // The coming elements, the next one first.
  std::vector<ElementType> elementsFuture;
  std::string description;
  int skinId = kNoSkinId;
  // The element source's draw weight per element, by the element's value.
  std::vector<float> elementWeightByTypes = std::vector<float>(5, 1.f);
  // In the effects manager's order.
  std::vector<EffectSaveData> effects;
  // The position of the element source's own random sequence (the words of its state), when it
  // draws from one of its own rather than the world's (an online match, where both devices draw
  // alike): empty, or kRandomStateWords numbers.
  std::vector<std::uint32_t> elementsRandomState;
  static constexpr std::size_t kRandomStateWords = 4;

  CreatureSaveData() = default;
  // How a capture reads one row of coming elements from the element source.
  enum class ComingElements {
    // Drawn into the source's queue when fewer are queued.
    Draw,
    // Read as the source would draw them, leaving the source and the random sequence as they are.
    Peek,
  };

  // Captured from the creature; the defaults for none. Asks the element source for one row of
  // coming elements.
  explicit CreatureSaveData(Creature* creature, ComingElements comingElements = ComingElements::Draw);

  // The turns per round and the turns left of a turn behaviour; nothing for none.
  void SaveTurnsFor(const CreatureTurnBasedBehaviour* behaviour);
  // Applies the record to the creature: hit points; the board and coming elements when
  // loadBoardInfos (with a random position, the coming elements are exactly the record's and the
  // source draws on from that position); description, skin, effects and weights; the turns when
  // loadTurnsInfo. Parts the creature lacks, and tiles or turn types beyond what it has, are
  // skipped.
  void LoadTo(Creature* creature, bool loadBoardInfos, bool loadTurnsInfo) const;

  // The sum of turnsOfTypes (saturating).
  int TurnsLeft() const;

  // "Creature.0 (Turns 3, HP 30/30)".
  std::string ToString() const;

  bool operator==(const CreatureSaveData&) const = default;
};
ENGINE_JSON_FIELDS(CreatureSaveData, id, hpMax, hpCurrent, turnsPerRound, turnsOfTypes, elementsPerRow, elementsCurrent,
                   elementsFuture, description, skinId, elementWeightByTypes, effects, elementsRandomState);

}  // namespace wx
