#pragma once
// One move of a creature: a swap, a generation or a spell cast on its board, or a skipped round;
// who made it, which tiles it used (positions in the board's tile list, in selection order) and,
// for a cast, which spell with which bonus. Numbered across the whole match when it starts.
// Held by std::shared_ptr.
#include <memory>
#include <string>
#include <vector>

#include "engine/enum_names.h"
#include "engine/object.h"

namespace wx {

class Creature;
class ElementsBoard;
class SpellCastInfo;

class CreatureOperation {
 public:
  enum class OperationType { Invalid = 0, Swap = 1, Generate = 2, SpellCast = 3, SkipRound = 4 };
  ENGINE_ENUM_NAMES(OperationType, "CreatureOperation.OperationType", Invalid, Swap, Generate, SpellCast, SkipRound)

  engine::Ref<Creature> creature;
  std::vector<int> elementIndexes;
  OperationType operationType = OperationType::Invalid;
  // For a spell cast.
  std::shared_ptr<SpellCastInfo> spellCastInfo;
  int operationNumber = 1;

  CreatureOperation() = default;
  // The operation the board's selected tiles form: more than two of one element in one row cast
  // that element's spell; two make a generation when alike and a swap otherwise; anything else
  // is Invalid. Nothing more for a null board.
  explicit CreatureOperation(ElementsBoard* board);

  int OperationNumber() const { return operationNumber; }
  // At least 1.
  void SetOperationNumber(int value) { operationNumber = value < 1 ? 1 : value; }
  bool IsValid() const { return operationType != OperationType::Invalid; }

  // "No.{number} {kind}: creature = {creature}, elements = [{indexes}], spell = {cast}".
  std::string ToString() const;
  // Tile indexes as a list: "0, 1, 2".
  static std::string ElementIndexesText(const std::vector<int>& indexes);
};

}  // namespace wx
