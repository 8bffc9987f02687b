#pragma once
// The snapshot of a running match: every creature, the arena, the round number and the count of
// finished operations. Its compact JSON text is the local match save, a restart point, the
// clipboard's copy and what the online opponent receives, so its form is fixed: the keys below in
// their order, every key always written.
//
// A snapshot's text comes from outside the running game (a save file, the clipboard, a text
// asset, a peer), so a snapshot is checked before it is applied: Check names the first field
// whose value the game cannot take, and Load applies nothing from a snapshot that fails it.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "duel/env_type.h"
#include "duel/saves/creature_save_data.h"
#include "engine/json.h"
#include "engine/result.h"
#include "framework/typed_events.h"

namespace wx {

struct MatchSaveData {
  // Bounds of the values a snapshot may hold.
  // A match board's row: the spells' powers run from 3 to 7 tiles.
  static constexpr int kMaxElementsPerRow = 7;
  static constexpr int kMaxHitPoints = 9999;
  // Turns per round and turns left of one kind.
  static constexpr int kMaxTurns = 99;
  // An effect overloads at a power of 10; nothing in play takes one near this.
  static constexpr int kMaxEffectTimeLeft = 99;
  static constexpr int kMaxCreatures = 8;
  // A description or a name: far more than any the game writes.
  static constexpr std::size_t kMaxTextBytes = 1024;

  std::vector<CreatureSaveData> creatureSaveDatas;
  EnvType envType = EnvType::Default;
  int roundNumber = 0;
  int operationsCount = 0;

  // Refills the snapshot from the scene: every creature on an object tagged "Player" in scene
  // order, the environment controller's arena and the round controller's numbers (0 without them).
  void Save();
  // Applies the snapshot to the scene's creatures (matched by id), arena and round controller.
  // A snapshot that fails Check, or holds more records than the scene has creatures, is refused
  // with a warning and changes nothing; false then.
  bool Load() const;

  // The first field whose value the game cannot take, as "creatureSaveDatas[1].hpCurrent: -3 is
  // not within 0 to 30"; success when there is none. The creatures' ids are their places in the
  // match: 0 to one less than the number of records, each once.
  engine::Status Check() const;
  // "field: 1500 bytes, at most 1024" for a text longer than kMaxTextBytes; empty when it fits.
  static std::string CheckText(const std::string& field, const std::string& text);
  // A new snapshot read from the text and checked; the error names what is wrong.
  static engine::Result<MatchSaveData> FromText(std::string_view text);
  // A copy, made as the text form is: written and read back.
  std::shared_ptr<MatchSaveData> Copy() const;

  // At least two creatures, each with board tiles: what the online guest waits for.
  bool MatchHasInitialized() const;
  // Round 0 with no creature in its round.
  bool IsNew() const;
  // Some creature has turns left.
  bool HasCreatureInRound() const;
  // The first creature with turns left, else the first with id 0; none without either.
  const CreatureSaveData* CurrentCreatureSaveData() const;

  // "Match (Operations = 3, Round = 1, Creature.0 (...) v.s Creature.1 (...))".
  std::string ToString() const;

  bool operator==(const MatchSaveData&) const = default;
};
ENGINE_JSON_FIELDS(MatchSaveData, creatureSaveDatas, envType, roundNumber, operationsCount);

// Scene event fields with one creature record or one snapshot (none stands for no record).
WX_TYPED_EVENT(CreatureSaveDataEvent, std::shared_ptr<CreatureSaveData>)
WX_TYPED_EVENT(MatchSaveDataEvent, std::shared_ptr<MatchSaveData>)

}  // namespace wx
