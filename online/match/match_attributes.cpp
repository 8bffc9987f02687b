/*
 * Carries match snapshots and moves through lobby member attributes, and judges what arrives
 * before the duel uses it. The checking functions return the reason for a refusal, and an empty
 * string means accepted. For snapshots each member's text is checked first and the accepted one
 * with the most operations is kept; for moves the highest number is chosen first and only that one
 * is checked. The checks compare against the creatures and boards present on this device, so their
 * answer depends on the duel's current state. The last functions write the same attributes back.
 */
#include "online/match/match_attributes.h"

#include <algorithm>
#include <cstddef>
#include <set>

#include "duel/creature.h"
#include "duel/creature_behaviour.h"
#include "duel/creature_finder.h"
#include "duel/creature_operation.h"
#include "duel/creature_operation_save_data.h"
#include "duel/round_controller.h"
#include "duel/saves/match_save_data.h"
#include "engine/format.h"
#include "engine/log.h"
#include "framework/numbers/int_behaviour.h"
#include "online/lobby_attributes.h"
#include "rules/board/elements_board.h"
#include "rules/spells/spell_setting.h"

namespace online {

namespace {

using OperationType = wx::CreatureOperation::OperationType;

// The highest bonus a cast of the longest run takes.
constexpr int kMaxBonusPower = 4;
// Each tile above this number adds one bonus power, so with the highest bonus of 4 a cast takes 3
// to 7 tiles.
constexpr int kTilesOfPlainCast = 3;
// What of a peer's text goes into the log.
constexpr std::size_t kMaxLoggedText = 256;

// Returns 0 for a missing creature, a missing board and a board without tiles alike; a caller that
// must tell them apart looks at the creature itself.
std::size_t BoardLength(const wx::Creature* creature) {
  const wx::ElementsBoard* board = creature ? creature->ElementsBoard() : nullptr;
  return board ? board->buttons.size() : 0;
}

// The text comes from another player and may be long, so only its beginning is logged.
void LogRefused(const char* what, const std::string& why, const std::string& text) {
  engine::Log::WarningFormat("Peer's {0} refused: {1}. Text: {2}", what, why, text.substr(0, kMaxLoggedText));
}

}  // namespace

std::string WhyPeerSnapshotRefused(const wx::MatchSaveData& snapshot) {
  // The snapshot's own check comes first; the rules after it need the live duel to compare with.
  if (engine::Status checked = snapshot.Check(); !checked) return checked.error();
  if (snapshot.creatureSaveDatas.size() != 2)
    return engine::Format("creatureSaveDatas: {0} entries, not the 2 of a match", snapshot.creatureSaveDatas.size());
  for (std::size_t i = 0; i < snapshot.creatureSaveDatas.size(); ++i) {
    const wx::CreatureSaveData& saved = snapshot.creatureSaveDatas[i];
    const wx::Creature* local = wx::CreatureFinder::FindCreatureById(saved.id);
    // A board not dealt yet (the guest's before the host's first snapshot) takes two full rows.
    std::size_t length = BoardLength(local);
    // Only a creature that has a board gets this allowance: 6 elements per row means 12 tiles are
    // expected. For an id not found here the length stays 0, so any tiles sent for it are refused.
    // The lower bound of 0 keeps a negative row size from turning into a huge unsigned length.
    if (length == 0 && local && local->ElementsBoard())
      length = 2 * static_cast<std::size_t>(std::max(saved.elementsPerRow, 0));
    if (saved.elementsCurrent.size() != length)
      return engine::Format("creatureSaveDatas[{0}].elementsCurrent: {1} tiles, the board has {2}", i,
                            saved.elementsCurrent.size(), length);
  }
  return {};
}

std::string WhyPeerOperationRefused(const wx::CreatureOperationSaveData& record) {
  // The range is tested on the raw number before the cast, and relies on Swap being the first and
  // SkipRound the last of the enum's moves. A new move has to be placed between them to be
  // accepted.
  if (record.type < static_cast<int>(OperationType::Swap) || record.type > static_cast<int>(OperationType::SkipRound))
    return engine::Format("type: {0} is no move", record.type);
  const auto kind = static_cast<OperationType>(record.type);
  const std::size_t count = record.elements.size();
  if (kind == OperationType::SkipRound) {
    if (count != 0) return engine::Format("elements: a skip uses no tiles, not {0}", count);
  } else {
    // An unknown creature gives length 0, so every tile index fails the range test below.
    const std::size_t length = BoardLength(wx::CreatureFinder::FindCreatureById(record.creatureId));
    std::set<int> seen;
    for (int tile : record.elements) {
      if (tile < 0 || static_cast<std::size_t>(tile) >= length)
        return engine::Format("elements: {0} is not on a board of {1} tiles", tile, length);
      // Refusing repeats also bounds the count by the board's size, which the tile counts below
      // build on.
      if (!seen.insert(tile).second) return engine::Format("elements: {0} is used twice", tile);
    }
    if (kind == OperationType::SpellCast) {
      if (count < kTilesOfPlainCast) return engine::Format("elements: a cast takes 3 or more tiles, not {0}", count);
      // The count is at least 3 here, so the bonus cannot be negative. Five tiles must state a
      // bonus of 2; eight would need 5 and are refused whatever the record says.
      const int bonus = static_cast<int>(count) - kTilesOfPlainCast;
      if (bonus > kMaxBonusPower || record.spellBonusPower != bonus)
        return engine::Format("spellBonusPower: {0} for a cast of {1} tiles", record.spellBonusPower, count);
    } else if (count != 2) {
      return engine::Format("elements: a swap or a generation takes 2 tiles, not {0}", count);
    }
  }
  // An index of -1 stands for no spell and passes for every kind of move; any other index has to
  // name an existing spell.
  if (record.spellIndex != -1 && !wx::SpellSetting::GetAt(record.spellIndex))
    return engine::Format("spellIndex: {0} is no spell", record.spellIndex);
  return {};
}

// Tells whether a snapshot is an opening position: no operations, round 0, full hit points and no
// turns left over. It does not count the creatures; that is the work of WhyPeerSnapshotRefused.
std::string WhyNotANewMatch(const wx::MatchSaveData& snapshot) {
  if (snapshot.operationsCount != 0) return engine::Format("operationsCount: {0}, not 0", snapshot.operationsCount);
  if (snapshot.roundNumber != 0) return engine::Format("roundNumber: {0}, not 0", snapshot.roundNumber);
  // Null only for an empty list, and then the loop that reads it does not run.
  const wx::CreatureSaveData* first = snapshot.creatureSaveDatas.empty() ? nullptr : &snapshot.creatureSaveDatas[0];
  for (std::size_t i = 0; i < snapshot.creatureSaveDatas.size(); ++i) {
    const wx::CreatureSaveData& creature = snapshot.creatureSaveDatas[i];
    const std::string field = engine::Format("creatureSaveDatas[{0}]", i);
    if (creature.hpCurrent != creature.hpMax)
      return engine::Format("{0}.hpCurrent: {1} of {2}", field, creature.hpCurrent, creature.hpMax);
    // Both sides must start with equal hit points and turns per round. The first creature is
    // compared with itself and passes, so a mismatch is reported at the second.
    if (creature.hpMax != first->hpMax || creature.turnsPerRound != first->turnsPerRound)
      return engine::Format("{0}: {1} hit points and {2} turns, the other mage {3} and {4}", field, creature.hpMax,
                            creature.turnsPerRound, first->hpMax, first->turnsPerRound);
    if (creature.TurnsLeft() != 0) return engine::Format("{0}.turnsOfTypes: a round has begun", field);
    // The random state is demanded only where the local creature has an element source; its size
    // must then be exact.
    const wx::Creature* local = wx::CreatureFinder::FindCreatureById(creature.id);
    if (local && const_cast<wx::Creature*>(local)->ElementsSource() &&
        creature.elementsRandomState.size() != wx::CreatureSaveData::kRandomStateWords)
      return engine::Format("{0}.elementsRandomState: its source draws from no sequence of its own", field);
  }
  return {};
}

namespace {

// Reads a JSON text for its keys alone, stopping at the first one an object names twice.
class RepeatedKeyFinder {
 public:
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(engine::Json::number_integer_t) { return true; }
  bool number_unsigned(engine::Json::number_unsigned_t) { return true; }
  bool number_float(engine::Json::number_float_t, const std::string&) { return true; }
  bool string(std::string&) { return true; }
  bool binary(engine::Json::binary_t&) { return true; }
  bool start_object(std::size_t) {
    // Returning false ends the parse. The limit keeps nested objects from growing the stack
    // without bound; such a text ends with no repeat reported.
    if (objects_.size() >= engine::kMaxJsonDepth) return false;
    objects_.emplace_back();
    return true;
  }
  bool key(std::string& key) {
    // Keys are compared only within the innermost open object, so {"a":{"x":1},"b":{"x":2}} has no
    // repeat, while {"x":1,"x":2} has one.
    if (objects_.back().insert(key).second) return true;
    repeated_ = true;
    return false;
  }
  bool end_object() {
    objects_.pop_back();
    return true;
  }
  bool start_array(std::size_t) { return true; }
  bool end_array() { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
  bool Repeated() const { return repeated_; }

 private:
  // One set of names for each object now open, the innermost last. start_object and end_object
  // keep it in step with the nesting.
  std::vector<std::set<std::string>> objects_;
  bool repeated_ = false;
};

}  // namespace

// True only when a repeat was found. False also covers a text that is too large, too deep or
// malformed, so it does not mean the text is valid; the callers parse it separately for that.
bool HasRepeatedKeys(std::string_view text) {
  if (text.size() > engine::kMaxJsonTextBytes) return false;
  RepeatedKeyFinder finder;
  engine::Json::sax_parse(text, &finder, nlohmann::detail::input_format_t::json, false);
  return finder.Repeated();
}

// Returns null when no member has an acceptable snapshot. An empty leftOut leaves nobody out;
// otherwise that member's snapshot is passed over, but its skin is still read.
std::shared_ptr<wx::MatchSaveData> ReadMatchSaveDataFromLobby(const Lobby* lobby, std::string_view leftOut) {
  if (!lobby || !lobby->IsValid() || lobby->members.empty()) return nullptr;
  std::shared_ptr<wx::MatchSaveData> kept;
  int hostSkin = kNoSkin;
  int guestSkin = kNoSkin;
  for (const LobbyMember& member : lobby->members) {
    const Attribute* match = member.Find(EosLobbyAttributeKeys::MatchSaveData);
    if (match && match->type == AttributeType::String && !match->asString.empty() &&
        (leftOut.empty() || member.userId != leftOut)) {
      engine::Result<wx::MatchSaveData> read = wx::MatchSaveData::FromText(match->asString);
      // Repeated keys are looked for in the raw text, because the parsed object no longer shows
      // that a name came twice.
      std::string why = HasRepeatedKeys(match->asString) ? "a key is named twice"
                        : read                           ? WhyPeerSnapshotRefused(*read)
                                                         : read.error();
      if (!why.empty()) {
        LogRefused("match", why, match->asString);
      } else if (!kept || read->operationsCount > kept->operationsCount) {
        kept = std::make_shared<wx::MatchSaveData>(std::move(*read));
      }
    }
    if (const Attribute* skin = member.Find(EosLobbyAttributeKeys::SkinId);
        skin && skin->type == AttributeType::Int64) {
      // Keeps the low 32 bits and reads them as signed, so -1 stays -1 and 4294967295 also becomes
      // -1.
      const int value = static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(skin->asInt64)));
      (EosLobbyAttributeUtilities::GetMemberIsGameHost(&member) ? hostSkin : guestSkin) = value;
    }
  }
  if (!kept) return nullptr;
  // The skins in the snapshot are replaced by those of the member attributes, with creature 0
  // taken as the host's. A side without a skin attribute gets kNoSkin.
  for (wx::CreatureSaveData& creature : kept->creatureSaveDatas)
    creature.skinId = creature.id == 0 ? hostSkin : guestSkin;
  return kept;
}

// Never returns null: with nothing usable the result is a default operation.
std::shared_ptr<wx::CreatureOperation> ReadCreatureOperationFromLobby(const Lobby* lobby) {
  if (!lobby || !lobby->IsValid() || lobby->members.empty()) return std::make_shared<wx::CreatureOperation>();
  std::optional<wx::CreatureOperationSaveData> kept;
  for (const LobbyMember& member : lobby->members) {
    const Attribute* op = member.Find(EosLobbyAttributeKeys::OperationSaveData);
    if (!op || op->type != AttributeType::String || op->asString.empty()) continue;
    // A text that cannot be read has no number to compare, so it is logged and skipped, and
    // another member's move can still be chosen.
    if (HasRepeatedKeys(op->asString)) {
      LogRefused("operation", "a key is named twice", op->asString);
      continue;
    }
    engine::Result<wx::CreatureOperationSaveData> read = engine::FromJson<wx::CreatureOperationSaveData>(op->asString);
    if (!read) {
      LogRefused("operation", read.error(), op->asString);
      continue;
    }
    if (!kept || read->number > kept->number) kept = std::move(*read);
  }
  if (!kept) return std::make_shared<wx::CreatureOperation>();
  // The newest is often this device's own move: no replay, and no warning.
  if (wx::Creature* creature = wx::CreatureFinder::FindCreatureById(kept->creatureId);
      creature && creature->Behaviour() && creature->Behaviour()->Type() != wx::CreatureBehaviourType::RemotePlayer) {
    // Carries only the number and the creature, so the caller can see how far the match has come
    // without getting a move to play.
    auto own = std::make_shared<wx::CreatureOperation>();
    own->SetOperationNumber(kept->number);
    own->creature = creature;
    return own;
  }
  // The newest move decides: a bad one hides no older one, it is refused as the newest.
  if (std::string why = WhyPeerOperationRefused(*kept); !why.empty()) {
    LogRefused("operation", why, kept->ToJson());
    // The refused move keeps its number but passes on none of its content, neither creature nor
    // tiles.
    auto refused = std::make_shared<wx::CreatureOperation>();
    refused->SetOperationNumber(kept->number);
    return refused;
  }
  return kept->ToOperation(wx::CreatureOperationSaveData::Tiles::JudgedWhenPlayed);
}

std::uint32_t PlayedRounds() {
  const wx::VsGameRoundController* rounds = wx::VsGameRoundController::Instance();
  // No controller counts as round 0. A negative round also gives 0, since converting -1 to
  // unsigned would give 4294967295.
  const int round = rounds ? wx::IntBehaviour::ToInt(rounds->roundNumber) : 0;
  return round > 0 ? static_cast<std::uint32_t>(round) : 0;
}

// No snapshot gives no attribute at all, as opposed to an attribute with empty text. The key is
// the one ReadMatchSaveDataFromLobby looks for.
std::optional<Attribute> MatchSaveDataToLobbyAttribute(const wx::MatchSaveData* snapshot) {
  if (!snapshot) return std::nullopt;
  return Attribute::String(EosLobbyAttributeKeys::MatchSaveData, engine::ToJson(*snapshot));
}

std::optional<Attribute> CreatureOperationToLobbyAttribute(const wx::CreatureOperation* operation) {
  if (!operation) return std::nullopt;
  // The operation is first turned into its save record, the same form
  // ReadCreatureOperationFromLobby parses.
  return Attribute::String(EosLobbyAttributeKeys::OperationSaveData, wx::CreatureOperationSaveData(operation).ToJson());
}

}  // namespace online
