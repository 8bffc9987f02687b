#pragma once
// The move record: one operation as it is stored and sent to the online opponent, a JSON object
// with exactly these keys in this order, e.g.
// {"number":5,"creatureId":0,"type":1,"elements":[3,10],"spellIndex":-1,"spellBonusPower":0}.
//
// A record that comes from outside is checked before it becomes an operation: the kind must be
// known, the creature the one the remote player drives, and the tiles a move that a player could
// make on that creature's board as it stands (the board's own rules: distinct tiles on the board,
// neighbours for a swap, like neighbours for a generation, a run of like tiles along one row for a
// cast). Anything else is refused with one warning and becomes an Invalid operation.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"

namespace wx {

class CreatureOperation;

struct CreatureOperationSaveData {
  int number = 0;
  // The id of the operation's creature; -1 without one.
  int creatureId = -1;
  // The CreatureOperation::OperationType value.
  int type = 0;
  std::vector<int> elements;
  // The spell's position in the spell table; -1 without a complete cast.
  int spellIndex = -1;
  int spellBonusPower = 0;

  CreatureOperationSaveData() = default;
  // Nothing more for a null operation.
  explicit CreatureOperationSaveData(const CreatureOperation* operation);

  // A new operation of the creature of the round controller's sequence with that id, once the
  // record has passed the checks above. A record that may be ahead of the moves before it (a
  // replay holds it until they are done) leaves its tiles to be judged when it is played, against
  // the board as it then stands.
  enum class Tiles { JudgedNow, JudgedWhenPlayed };
  std::shared_ptr<CreatureOperation> ToOperation(Tiles tiles = Tiles::JudgedNow) const;
  std::string ToJson() const;
  // The operation of a received record's text; text that is no record is refused like a bad
  // record.
  static std::shared_ptr<CreatureOperation> ParseOperation(std::string_view json);

  bool operator==(const CreatureOperationSaveData&) const = default;
};
ENGINE_JSON_FIELDS(CreatureOperationSaveData, number, creatureId, type, elements, spellIndex, spellBonusPower);

}  // namespace wx
