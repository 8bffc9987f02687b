/*
 * Flattens a creature's operation into plain values for JSON and rebuilds an operation from such a
 * record. Rebuilding checks the type, then the creature and who plays it, then the tiles; the
 * first failed check logs a warning and ends it. A refusal still hands back an operation object,
 * so callers must look into it rather than test the pointer for null.
 */
#include "duel/creature_operation_save_data.h"

#include <algorithm>
#include <cstddef>

#include "duel/creature.h"
#include "duel/creature_behaviour.h"
#include "duel/creature_finder.h"
#include "duel/creature_operation.h"
#include "engine/format.h"
#include "engine/log.h"
#include "rules/board/elements_board.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_setting.h"

namespace wx {

namespace {

using OperationType = CreatureOperation::OperationType;

// Received text goes into the log cut to a length that keeps the log readable.
constexpr std::size_t kMaxLoggedRecord = 256;

void Refuse(std::string_view why, std::string_view record) {
  engine::Log::WarningFormat("Operation record refused: {0}. Record: {1}", why, record.substr(0, kMaxLoggedRecord));
}

// Why the record's tiles do not fit its kind on the creature's board as a player could play it;
// empty when they do.
std::string CheckElements(const CreatureOperationSaveData& record, OperationType kind, const Creature& creature) {
  const std::size_t count = record.elements.size();
  // A skip is settled before the board is fetched, so a creature without a board can still skip.
  if (kind == OperationType::SkipRound)
    return count == 0 ? std::string() : engine::Format("a skip uses no tiles, not {0}", count);
  const ElementsBoard* board = creature.ElementsBoard();
  if (!board) return engine::Format("{0} has no board", &creature);
  return board->WhyPlayerCannotMake(kind, record.elements);
}

}  // namespace

CreatureOperationSaveData::CreatureOperationSaveData(const CreatureOperation* operation) {
  if (!operation) return;
  number = operation->operationNumber;
  creatureId = operation->creature ? operation->creature->id : -1;
  type = static_cast<int>(operation->operationType);
  elements = operation->elementIndexes;
  const SpellCastInfo* cast = operation->spellCastInfo.get();
  // The spell is written only when spell, source and target are all present; otherwise spellIndex
  // stays -1 and spellBonusPower 0.
  if (cast && cast->Spell() && cast->Source && cast->Target) {
    spellIndex = cast->Spell()->Index();
    spellBonusPower = cast->bonusPower;
  }
}

std::shared_ptr<CreatureOperation> CreatureOperationSaveData::ToOperation(Tiles tiles) const {
  auto operation = std::make_shared<CreatureOperation>();
  operation->SetOperationNumber(number);
  // The raw number is compared with both ends of the enum before it is cast further down, so an
  // out-of-range value is never cast.
  if (type < static_cast<int>(OperationType::Invalid) || type > static_cast<int>(OperationType::SkipRound)) {
    Refuse(engine::Format("no operation is of type {0}", type), ToJson());
    return operation;
  }
  Creature* creature = CreatureFinder::FindCreatureById(creatureId);
  if (!creature) {
    Refuse(engine::Format("no creature has the id {0}", creatureId), ToJson());
    return operation;
  }
  const CreatureBehaviour* behaviour = creature->Behaviour();
  if (!behaviour || behaviour->Type() != CreatureBehaviourType::RemotePlayer) {
    Refuse(engine::Format("{0} is not played by the remote player", creature), ToJson());
    return operation;
  }
  const auto kind = static_cast<OperationType>(type);
  // An Invalid record has no move to judge. With Tiles::JudgedWhenPlayed the tiles pass here
  // unchecked, so whoever plays the operation has to judge them then.
  if (kind != OperationType::Invalid && tiles == Tiles::JudgedNow) {
    if (const std::string why = CheckElements(*this, kind, *creature); !why.empty()) {
      Refuse(why, ToJson());
      return operation;
    }
  }
  // Set only after the checks: a refused operation gets its number but no creature here, while an
  // accepted Invalid record gets its creature but no tiles or spell.
  operation->creature = creature;
  if (kind == OperationType::Invalid) return operation;
  operation->operationType = kind;
  operation->elementIndexes = elements;
  // The record holds no target, so it is derived: an offensive spell aims at the caster's current
  // opponent, any other at the caster itself.
  if (SpellSetting* spell = SpellSetting::GetAt(spellIndex)) {
    Creature* target = spell->IsOffensive() ? creature->opponent.get() : creature;
    operation->spellCastInfo = std::make_shared<SpellCastInfo>(creature, target, spell, spellBonusPower);
  }
  return operation;
}

std::string CreatureOperationSaveData::ToJson() const { return engine::ToJson(*this); }

std::shared_ptr<CreatureOperation> CreatureOperationSaveData::ParseOperation(std::string_view json) {
  engine::Result<CreatureOperationSaveData> record = engine::FromJson<CreatureOperationSaveData>(json);
  if (!record) {
    // Text that cannot be decoded yields no number to take over, so the operation returned here
    // keeps its defaults.
    Refuse(record.error(), json);
    return std::make_shared<CreatureOperation>();
  }
  return record->ToOperation();
}

}  // namespace wx
