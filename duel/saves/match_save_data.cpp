/*
 * Copies the duel scene into a snapshot, tests a snapshot's values and writes one back to the
 * scene. Save reads creatures, arena and round numbers through the scene's tag search and the two
 * controller instances. The Check functions walk a snapshot from the top and stop at the first bad
 * field, whose path and fault travel up as a Failure and leave as an engine error. Load and
 * FromText both go through Check, so a snapshot read without FromText is still tested before it
 * touches the scene. The remaining methods only read the snapshot.
 */
#include "duel/saves/match_save_data.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

#include "duel/creature.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/env_settings_controller.h"
#include "duel/round_controller.h"
#include "engine/enum_names.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/numbers/int_behaviour.h"

namespace wx {

namespace {

// The first bad field of a snapshot, as "path: what is wrong".
using Failure = std::optional<std::string>;

// Both bounds are inclusive. Values are widened to long long so that every int field can share
// this one test, including those bounded by the largest int.
Failure OutOfRange(const std::string& field, long long value, long long min, long long max) {
  if (value >= min && value <= max) return std::nullopt;
  return engine::Format("{0}: {1} is not within {2} to {3}", field, value, min, max);
}

Failure TooLong(const std::string& field, std::size_t size, std::size_t max) {
  if (size <= max) return std::nullopt;
  return engine::Format("{0}: {1} entries, at most {2}", field, size, max);
}

// A number read from JSON can land in an enum without matching an enumerator. Such a value has no
// name, which is how it is told apart: 9 cast to ElementType is refused this way.
template <class E>
bool Known(E value) {
  return !engine::EnumName(value).empty();
}

Failure CheckElements(const std::string& field, const std::vector<ElementType>& elements, std::size_t max) {
  // The length comes first, so an oversized list is refused before its entries are walked.
  if (Failure failure = TooLong(field, elements.size(), max)) return failure;
  for (std::size_t i = 0; i < elements.size(); ++i)
    if (!Known(elements[i]))
      return engine::Format("{0}[{1}]: {2} is no element", field, i, static_cast<int>(elements[i]));
  return std::nullopt;
}

Failure CheckEffect(const std::string& field, const EffectSaveData& effect) {
  // Damage and heal are instant: they are never among a creature's lasting effects.
  if (!Known(effect.effectType) || effect.effectType == EffectType::Damage || effect.effectType == EffectType::Heal)
    return engine::Format("{0}.effectType: {1} is no kind of lasting effect", field,
                          static_cast<int>(effect.effectType));
  // The permanent marker is dealt with before the range test, which covers counted time only, from
  // 0 to 99.
  if (effect.timeLeft == EffectSaveData::kPermanentTimeLeft) {
    // A creature frozen for good would never play again.
    if (effect.effectType == EffectType::Frozen) return field + ".timeLeft: a frozen effect cannot be permanent";
    return std::nullopt;
  }
  return OutOfRange(field + ".timeLeft", effect.timeLeft, 0, MatchSaveData::kMaxEffectTimeLeft);
}

// The order matters, because some fields bound later ones: hpMax is proved to be 1 to 9999 before
// it caps hpCurrent, and elementsPerRow is proved before it sizes the two tile lists. With hpMax
// 30, an hpCurrent of 31 or -3 is refused.
Failure CheckCreature(const std::string& field, const CreatureSaveData& creature) {
  using M = MatchSaveData;
  if (Failure f = OutOfRange(field + ".id", creature.id, 0, M::kMaxCreatures - 1)) return f;
  if (Failure f = OutOfRange(field + ".hpMax", creature.hpMax, 1, M::kMaxHitPoints)) return f;
  if (Failure f = OutOfRange(field + ".hpCurrent", creature.hpCurrent, 0, creature.hpMax)) return f;
  if (Failure f = OutOfRange(field + ".turnsPerRound", creature.turnsPerRound, 1, M::kMaxTurns)) return f;
  const std::string turns = field + ".turnsOfTypes";
  if (Failure f = TooLong(turns, creature.turnsOfTypes.size(), CreatureTurnBasedBehaviour::kTurnTypeCount)) return f;
  for (std::size_t i = 0; i < creature.turnsOfTypes.size(); ++i)
    if (Failure f = OutOfRange(turns + engine::Format("[{0}]", i), creature.turnsOfTypes[i], 0, M::kMaxTurns)) return f;
  if (Failure f = OutOfRange(field + ".elementsPerRow", creature.elementsPerRow, 1, M::kMaxElementsPerRow)) return f;
  // The cast relies on the range test just above, since a negative row would turn into a huge
  // unsigned limit. A row of 7 allows 14 current tiles and 7 future ones; shorter lists, even
  // empty ones, pass.
  const auto row = static_cast<std::size_t>(creature.elementsPerRow);
  if (Failure f = CheckElements(field + ".elementsCurrent", creature.elementsCurrent, 2 * row)) return f;
  if (Failure f = CheckElements(field + ".elementsFuture", creature.elementsFuture, row)) return f;
  if (std::string f = M::CheckText(field + ".description", creature.description); !f.empty()) return f;
  // kNoSkinId is the inclusive upper bound, so a creature without a skin passes too.
  if (Failure f = OutOfRange(field + ".skinId", creature.skinId, 0, CreatureSaveData::kNoSkinId)) return f;
  const std::string weights = field + ".elementWeightByTypes";
  if (Failure f = TooLong(weights, creature.elementWeightByTypes.size(), engine::EnumValues<ElementType>().size()))
    return f;
  for (std::size_t i = 0; i < creature.elementWeightByTypes.size(); ++i) {
    const float weight = creature.elementWeightByTypes[i];
    // The finite test is needed beside the sign test, because NaN < 0 is false and NaN would
    // otherwise pass as a weight.
    if (!std::isfinite(weight) || weight < 0)
      return engine::Format("{0}[{1}]: {2} is no draw weight", weights, i, weight);
  }
  const std::string effects = field + ".effects";
  if (Failure f = TooLong(effects, creature.effects.size(), engine::EnumValues<EffectType>().size())) return f;
  for (std::size_t i = 0; i < creature.effects.size(); ++i)
    if (Failure f = CheckEffect(effects + engine::Format("[{0}]", i), creature.effects[i])) return f;
  // The random state is either absent or complete; a partial one is refused.
  const std::size_t words = creature.elementsRandomState.size();
  if (words != 0 && words != CreatureSaveData::kRandomStateWords)
    return engine::Format("{0}.elementsRandomState: {1} numbers, not 0 or {2}", field, words,
                          CreatureSaveData::kRandomStateWords);
  return std::nullopt;
}

// Each id once, and none missing from 0 up to the number of records.
Failure CheckIds(const std::vector<CreatureSaveData>& creatures) {
  // Duplicates are looked for before gaps, so ids 0 and 0 are reported as a repeated id and not as
  // a missing 1. Ids 0 and 7 pass this loop and fail the next one, which finds no record for 1.
  // The nested loops stay short because Check has already limited the list to kMaxCreatures.
  for (std::size_t i = 0; i < creatures.size(); ++i)
    for (std::size_t before = 0; before < i; ++before)
      if (creatures[before].id == creatures[i].id)
        return engine::Format("creatureSaveDatas[{0}].id: {1} is the id of creatureSaveDatas[{2}] too", i,
                              creatures[i].id, before);
  for (int id = 0; id < static_cast<int>(creatures.size()); ++id)
    if (std::none_of(creatures.begin(), creatures.end(), [id](const CreatureSaveData& c) { return c.id == id; }))
      return engine::Format("creatureSaveDatas: no record has the id {0}", id);
  return std::nullopt;
}

VsGameRoundController* RoundController() { return VsGameRoundController::Instance(); }

// The scene's creatures, in scene order.
std::vector<engine::Ref<Creature>> SceneCreatures() {
  std::vector<engine::Ref<Creature>> creatures;
  for (engine::GameObject* tagged : engine::World::Current().FindGameObjectsWithTag(Creature::kTag))
    if (Creature* creature = tagged->GetComponent<Creature>()) creatures.emplace_back(creature);
  return creatures;
}

}  // namespace

// Old records are cleared first, so saving again into the same snapshot replaces them instead of
// adding to them. The records follow scene order, while Load matches by id, so the order need not
// be the same when the snapshot is applied.
void MatchSaveData::Save() {
  creatureSaveDatas.clear();
  for (const engine::Ref<Creature>& creature : SceneCreatures()) creatureSaveDatas.emplace_back(creature.get());
  const EnvSettingsController* environment = EnvSettingsController::Instance();
  envType = environment ? environment->ActiveEnvType() : EnvType::Default;
  VsGameRoundController* rounds = RoundController();
  roundNumber = rounds ? IntBehaviour::ToInt(rounds->roundNumber) : 0;
  operationsCount = rounds ? rounds->OperationsCount() : 0;
}

bool MatchSaveData::Load() const {
  const std::vector<engine::Ref<Creature>> creatures = SceneCreatures();
  engine::Status checked = Check();
  // The count is compared only when Check has passed, which keeps the first error. Fewer records
  // than creatures is accepted: a creature without a record gets a warning below and keeps its
  // present state.
  if (checked && creatureSaveDatas.size() > creatures.size())
    checked = engine::Error{engine::Format("creatureSaveDatas: {0} entries, more than the {1} creatures of the scene",
                                           creatureSaveDatas.size(), creatures.size())};
  // Every refusal happens before the first write to the scene, so a refused snapshot cannot leave
  // it half changed.
  if (!checked) {
    engine::Log::Warning("Match save data is refused, nothing is loaded: " + checked.error());
    return false;
  }
  for (const engine::Ref<Creature>& creature : creatures) {
    // Skips a reference that no longer leads to a creature when its place in the list comes up.
    if (!creature) continue;
    const int id = creature->id;
    const auto found = std::find_if(creatureSaveDatas.begin(), creatureSaveDatas.end(),
                                    [id](const CreatureSaveData& saved) { return saved.id == id; });
    if (found == creatureSaveDatas.end()) {
      engine::Log::WarningFormat("Cannot find save data for creature with ID {0}", id);
      continue;
    }
    found->LoadTo(creature.get(), true, true);
  }
  if (EnvSettingsController* environment = EnvSettingsController::Instance()) environment->SetActiveEnvType(envType);
  if (VsGameRoundController* rounds = RoundController()) {
    // The controller is told of the load last, when creatures, arena, round number and operation
    // count are all in place.
    IntBehaviour::Set(rounds->roundNumber, roundNumber);
    rounds->SetOperationsCount(operationsCount);
    rounds->OnMatchSaveDataLoaded();
  }
  return true;
}

engine::Status MatchSaveData::Check() const {
  Failure failure = TooLong("creatureSaveDatas", creatureSaveDatas.size(), kMaxCreatures);
  // Each later step runs only while no failure is set, so the first one found is the one returned.
  // An overlong list therefore never has its records examined.
  for (std::size_t i = 0; !failure && i < creatureSaveDatas.size(); ++i)
    failure = CheckCreature(engine::Format("creatureSaveDatas[{0}]", i), creatureSaveDatas[i]);
  if (!failure) failure = CheckIds(creatureSaveDatas);
  if (!failure && !Known(envType))
    failure = engine::Format("envType: {0} is no environment", static_cast<int>(envType));
  // The upper bound is the largest int, so in effect only negative numbers are refused here and in
  // the next test.
  if (!failure) failure = OutOfRange("roundNumber", roundNumber, 0, std::numeric_limits<int>::max());
  if (!failure) failure = OutOfRange("operationsCount", operationsCount, 0, std::numeric_limits<int>::max());
  if (failure) return engine::Error{*failure};
  return {};
}

std::string MatchSaveData::CheckText(const std::string& field, const std::string& text) {
  if (text.size() <= kMaxTextBytes) return {};
  return engine::Format("{0}: {1} bytes, at most {2}", field, text.size(), kMaxTextBytes);
}

// Fails in two ways, each with its own message: the text does not parse into a snapshot, or it
// parses and Check names a field.
engine::Result<MatchSaveData> MatchSaveData::FromText(std::string_view text) {
  auto read = engine::FromJson<MatchSaveData>(text);
  if (!read) return engine::Error{read.error()};
  if (auto checked = read->Check(); !checked) return engine::Error{checked.error()};
  return read;
}

// The result shares nothing with this snapshot's lists, so either can be changed alone. Should
// reading back fail, a plain member copy is returned, so the pointer is never null.
std::shared_ptr<MatchSaveData> MatchSaveData::Copy() const {
  auto read = engine::FromJson<MatchSaveData>(engine::ToJson(*this));
  // Our own text always reads back.
  return std::make_shared<MatchSaveData>(read ? std::move(*read) : *this);
}

bool MatchSaveData::MatchHasInitialized() const {
  // The count is tested on its own because none_of is true for an empty list, which would
  // otherwise pass as initialized.
  if (creatureSaveDatas.size() < 2) return false;
  return std::none_of(creatureSaveDatas.begin(), creatureSaveDatas.end(),
                      [](const CreatureSaveData& creature) { return creature.elementsCurrent.empty(); });
}

bool MatchSaveData::IsNew() const { return roundNumber == 0 && !HasCreatureInRound(); }

bool MatchSaveData::HasCreatureInRound() const {
  return std::any_of(creatureSaveDatas.begin(), creatureSaveDatas.end(),
                     [](const CreatureSaveData& creature) { return creature.TurnsLeft() > 0; });
}

// Two passes are needed so that turns outrank id: with no turns left for id 0 and two for id 1,
// the answer is id 1 even though id 0 comes first. The pointer leads into this snapshot's own list
// and is valid only until that list changes or is destroyed.
const CreatureSaveData* MatchSaveData::CurrentCreatureSaveData() const {
  for (const CreatureSaveData& creature : creatureSaveDatas)
    if (creature.TurnsLeft() > 0) return &creature;
  for (const CreatureSaveData& creature : creatureSaveDatas)
    if (creature.id == 0) return &creature;
  return nullptr;
}

std::string MatchSaveData::ToString() const {
  std::string creatures;
  for (const CreatureSaveData& creature : creatureSaveDatas) {
    if (!creatures.empty()) creatures += " v.s ";
    creatures += creature.ToString();
  }
  return engine::Format("Match (Operations = {0}, Round = {1}, {2})", operationsCount, roundNumber, creatures);
}

}  // namespace wx
