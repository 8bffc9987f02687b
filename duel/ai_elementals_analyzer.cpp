/*
 * Scores a two-row board by finding its runs of like tiles and playing out what each could cast.
 * Both constructors end in Analyse, which sends runs of three or more to RateSpellChoice and pairs
 * to RateMovesToBecomeSpell; the latter discounts what RateSpellChoice gives for an imagined run
 * of three. RateSpellChoice in turn weights the result of GetValueScore, where the cast is played
 * on copied creatures and the differences in health, turns and effects are added up. The copies
 * and the values already measured live in AiSearchTrials, where Measured has to be called before
 * Remember because it sets the states that the remembered value belongs to. The GetNew... methods
 * return tile lists from which a caller builds another analyzer to score a possible move.
 */
#include "duel/ai_elementals_analyzer.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <utility>

#include "duel/ai_mage_behaviour.h"
#include "duel/creature.h"
#include "duel/creature_dummies_simulator.h"
#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "engine/log.h"
#include "engine/world.h"
#include "rules/board/element_utilities.h"
#include "rules/board/elements_source.h"
#include "rules/board/spell_element_button.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_setting.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_caster.h"
#include "rules/spells/spell_setting.h"

namespace wx {

namespace {

// Stays far above the limit of 3 moves in RateMovesToBecomeSpell even after 1 is taken off, so a
// failed search can go through the same minimum as a real distance.
constexpr int kNoDistance = 999;

float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }

// A missing creature or missing stats reads as 0, so the score terms can subtract without checking
// first.
int HpOf(Creature* creature) {
  const CreatureStats* stats = creature ? creature->Stats() : nullptr;
  return stats ? stats->HpCurrent() : 0;
}

int TurnsOf(Creature* creature) {
  const CreatureTurnBasedBehaviour* turns = creature ? creature->TurnBasedBehaviour() : nullptr;
  return turns ? turns->TurnsLeft() : 0;
}

}  // namespace

// The state is held by value, so guards can nest: each one puts back the state it found when it
// was made.
RandomSequenceKept::RandomSequenceKept(engine::Random& random) : random_(random), state_(random.state()) {}

RandomSequenceKept::~RandomSequenceKept() { random_.SetState(state_); }

AiSearchTrials::AiSearchTrials(Creature* owner) {
  // Has to stand before the copies are made, so that whatever making them draws is given back when
  // the constructor ends. Without an owner there is no world to ask, so the current one is used.
  const RandomSequenceKept kept(owner ? owner->world().random() : engine::World::Current().random());
  copies_ = std::make_unique<CreatureDummiesSimulator>(owner, false);
}

AiSearchTrials::~AiSearchTrials() { copies_->DestroyAll(); }

bool AiSearchTrials::IsFor(const Creature* creature) const {
  if (!creature || !copies_->Dummy || copies_->Dummy->SourceCreature.get() != creature) return false;
  const Creature* opponent = creature->opponent.get();
  const CreatureDummy* opponentCopy = copies_->DummyOpponent.get();
  // With no copy of an opponent, the answer is true only while the creature has no opponent now
  // either. A creature that has gained, lost or changed its opponent therefore no longer matches
  // these copies.
  return opponentCopy ? opponentCopy->SourceCreature.get() == opponent : !opponent;
}

const CreatureDummiesSimulator::States& AiSearchTrials::SourceStates() {
  const Creature* source = copies_->Dummy ? copies_->Dummy->SourceCreature.get() : nullptr;
  const int frame = source ? source->world().time().frameCount() : 0;
  // statesFrame_ is empty at first and after ForgetSourceStates, and an empty optional differs
  // from every int, so the sources are read in both cases.
  if (statesFrame_ != frame) {
    sourceStates_ = copies_->SourceStates();
    statesFrame_ = frame;
  }
  return sourceStates_;
}

std::optional<float> AiSearchTrials::Measured(const SpellSetting* spell, int bonusPower,
                                              const CreatureDummiesSimulator::States& states,
                                              const engine::Random::State& random) {
  // The new states and random state are taken over even though nothing is found, so that the
  // Remember that follows files its value under them. On the first call states_ is empty, which
  // counts as a change.
  if (!states_ || !(*states_ == states) || !(random_ == random)) {
    states_ = states;
    random_ = random;
    values_.clear();
    return std::nullopt;
  }
  for (const Value& known : values_)
    if (known.spell == spell && known.bonusPower == bonusPower) return known.value;
  return std::nullopt;
}

void AiSearchTrials::Remember(const SpellSetting* spell, int bonusPower, float value) {
  values_.push_back({spell, bonusPower, value});
}

AiElementalsAnalyzer::AiElementalsAnalyzer(const std::vector<engine::Ref<SpellElementButton>>& buttons, Creature* owner,
                                           std::shared_ptr<AiSearchTrials> trials)
    : owner(owner), trials(std::move(trials)) {
  elementalObjects.reserve(buttons.size());
  // A missing button still takes up an entry, so an index in the list remains the index of the
  // board slot.
  for (const engine::Ref<SpellElementButton>& button : buttons)
    elementalObjects.push_back(button ? std::make_shared<const ElementalObject>(button->ElementType()) : nullptr);
  Analyse();
}

AiElementalsAnalyzer::AiElementalsAnalyzer(ObjectList objects, Creature* owner, std::shared_ptr<AiSearchTrials> trials)
    : owner(owner), trials(std::move(trials)), elementalObjects(std::move(objects)) {
  Analyse();
}

// The cast gives null for any other kind of behaviour, and the three methods below then fall back
// to their own defaults: no logging, 1 and 0.75.
AiMageBehaviour* AiElementalsAnalyzer::OwnerAiBehaviour() const {
  return owner ? dynamic_cast<AiMageBehaviour*>(owner->Behaviour()) : nullptr;
}

bool AiElementalsAnalyzer::LogInfo() const {
  const AiMageBehaviour* ai = OwnerAiBehaviour();
  return ai && ai->logInfo;
}

float AiElementalsAnalyzer::AiIntellegence() const {
  const AiMageBehaviour* ai = OwnerAiBehaviour();
  return ai ? ai->aggressive : 1;
}

float AiElementalsAnalyzer::AiAggressive() const {
  const AiMageBehaviour* ai = OwnerAiBehaviour();
  return ai ? ai->aggressive : 0.75f;
}

// Walks the slots once, growing a run while the element repeats and closing it at a different
// element, an empty slot or the start of row 1. Only runs add to the score; the column pairs are
// just collected, for callers that list generations.
void AiElementalsAnalyzer::Analyse() {
  HorizontalContinuousElements.clear();
  VerticalContinuousElements.clear();
  const int count = ElementsCount();
  const int row = RowElementsCount();
  ObjectList run;
  const auto record = [&] {
    if (run.size() > 1) HorizontalContinuousElements.push_back(run);
    run.clear();
  };
  for (int i = 0; i < count; ++i) {
    const ObjectPtr& object = elementalObjects[static_cast<std::size_t>(i)];
    // The test i != row keeps a run from crossing rows. With rows of 4, equal tiles in slots 3 and
    // 4 are the end of one row and the start of the next, so slot 4 begins a run of its own.
    if (object && (run.empty() || (i != row && object->type == run.front()->type))) {
      run.push_back(object);
      continue;
    }
    record();
    if (object) run.push_back(object);
  }
  // The last run has no later tile to close it, so it is recorded here.
  record();

  for (int i = 0; i < row; ++i) {
    const ObjectPtr& front = elementalObjects[static_cast<std::size_t>(i)];
    const ObjectPtr& back = elementalObjects[static_cast<std::size_t>(i + row)];
    if (front && back && front->type == back->type) VerticalContinuousElements.push_back({back, front});
  }

  score = 0;
  // Runs of exactly two take the second branch, as record drops single tiles.
  for (const ObjectList& horizontal : HorizontalContinuousElements)
    score += horizontal.size() > 2 ? RateSpellChoice(horizontal) : RateMovesToBecomeSpell(horizontal);
}

float AiElementalsAnalyzer::RateSpellChoice(const ObjectList& buttons) {
  if (!owner || buttons.empty() || !buttons.front()) return 0;
  const SpellCaster* caster = owner->SpellCaster();
  const int row = RowElementsCount();
  // The index divided by the row length gives the row the run lies in. A run whose first object is
  // not on this board counts as row 0.
  const int first = GetElementalObjectIndex(buttons.front());
  // A run that casts nothing is worth nothing.
  const std::shared_ptr<SpellCastInfo> cast =
      caster ? caster->ElementsToSpellCastInfo(buttons.front()->type, static_cast<int>(buttons.size()),
                                               row > 0 && first >= 0 ? first / row : 0)
             : nullptr;
  if (!cast || !cast->Spell()) return 0;
  const float value = GetValueScore(cast);
  const float k = Clamp01(AiIntellegence());
  const float multiplier = GetAggressiveScoreMultiplierBySpellType(cast->Spell()->tacticsType);
  // k pulls the measured value towards 3: at k = 0 every cast rates 3 before the multiplier, at k
  // = 1 the value stands as measured. For example, a value of 7 with k = 0.5 gives (7 - 3) * 0.5 +
  // 3 = 5, and the multiplier at an aggressiveness of 0.5 is 1, so the rating is 5.
  const float rating = ((value - 3) * k + 3) * multiplier;
  if (LogInfo())
    engine::Log::InfoFormat(owner.get(),
                            "SpellCast {0} Ratings: finalScore = {1:0.0}, aggressive *= {2:0.0}, value = {3:0.0}",
                            cast->ToString(), rating, multiplier, value);
  return rating;
}

float AiElementalsAnalyzer::GetValueScore(const std::shared_ptr<SpellCastInfo>& spellCastInfo) {
  if (!owner || !spellCastInfo) return 0;
  // Whatever the trial draws (a dodge, a spread of damage) is given back: the look-ahead takes
  // nothing from the match's random sequence.
  engine::Random& random = owner->world().random();
  // Declared before any trial work, so every return restores the sequence, and own, declared
  // later, is destroyed before that happens. Ratings that follow one another thus start from the
  // same random state, without which Measured would drop its values each time.
  const RandomSequenceKept kept(random);
  SpellSetting* spell = spellCastInfo->Spell();
  const int bonusPower = spellCastInfo->bonusPower;
  // The search's copies when they are the owner's; else copies made for this rating alone.
  AiSearchTrials* shared = trials && trials->IsFor(owner.get()) ? trials.get() : nullptr;
  std::optional<CreatureDummiesSimulator> own;
  CreatureDummiesSimulator* trial = nullptr;
  if (shared) {
    const CreatureDummiesSimulator::States& states = shared->SourceStates();
    // Measured already, unless every rating is to be logged.
    if (const std::optional<float> known = shared->Measured(spell, bonusPower, states, random.state());
        known && !LogInfo())
      return *known;
    trial = &shared->Copies();
    // Undoes what the previous rating did to the shared copies; without it the effects of one cast
    // would be counted in the next.
    trial->ResetTo(states);
  } else {
    trial = &own.emplace(owner.get(), false);
  }
  CreatureDummiesSimulator& copies = *trial;
  Creature* copy = copies.CopyCreature();
  if (!copy) return 0;
  copy->CastSpell(spell, bonusPower);
  // Charges the copy one turn for the cast, which the + 1 in ownerBonusTurnsScore evens out.
  if (CreatureTurnBasedBehaviour* turns = copy->TurnBasedBehaviour()) turns->RemoveTurnsByPriority(1);

  Creature* opponent = owner->opponent.get();
  Creature* opponentCopy = copies.CopyCreatureOpponent();
  // Without an opponent (or its copy) the terms that read it count nothing.
  const bool withOpponent = opponent && opponentCopy;
  // Each point of health is worth half a point of score, gained by the owner or lost by the
  // opponent. An owner going from 10 to 14 adds 2; an opponent going from 20 to 14 adds -6 * -0.5
  // = 3.
  const float ownerDeltaHpScore = static_cast<float>(HpOf(copy) - HpOf(owner.get())) * 0.5f;
  const float opponentDeltaHpScore =
      withOpponent ? static_cast<float>(HpOf(opponentCopy) - HpOf(opponent)) * -0.5f : 0.f;
  // Zero when the cast changes no turns: an owner with 2 turns has a copy with 1 left, and 1 - 2 +
  // 1 = 0. If the copy still has 2, the extra turn scores 1. The subtraction is done in long long
  // so that extreme counts cannot overflow.
  const float ownerBonusTurnsScore =
      static_cast<float>(static_cast<long long>(TurnsOf(copy)) - TurnsOf(owner.get()) + 1);
  const float ownerEffectsChangeScore = GetEffectsBonusPowerScore(copy, owner.get());
  // Negated because what is good for the opponent is bad for the owner.
  const float opponentEffectsChangeScore = withOpponent ? -GetEffectsBonusPowerScore(opponentCopy, opponent) : 0.f;
  const float value = ownerDeltaHpScore + opponentDeltaHpScore + ownerBonusTurnsScore + ownerEffectsChangeScore +
                      opponentEffectsChangeScore;
  if (LogInfo()) {
    copies.LogCreaturesInfo();
    engine::Log::InfoFormat(owner.get(),
                            "SpellCast {0} score {6:0.0}: ownerDeltaHpScore = {1:0.0}, opponentDeltaHpScore = {2:0.0}, "
                            "ownerBonusTurnsScore = {3:0.0}, ownerEffectsChangeScore = {4:0.0}, "
                            "opponentEffectsChangeScore = {5:0.0}",
                            spellCastInfo->ToString(), ownerDeltaHpScore, opponentDeltaHpScore, ownerBonusTurnsScore,
                            ownerEffectsChangeScore, opponentEffectsChangeScore, value);
  }
  // Copies made for this rating alone are destroyed. Shared ones are kept for the next rating, so
  // their trial is ended, and the value is stored under the states passed to Measured above.
  if (own) {
    own->DestroyAll();
  } else {
    copies.EndTrial();
    shared->Remember(spell, bonusPower, value);
  }
  return value;
}

// Lists the change in power of each durable effect, matched by type, and adds the changes up with
// a weight of 0.7 whose sign depends on the kind of spell behind the effect. The result is from
// the bearer's point of view: positive means the creature is better off.
float AiElementalsAnalyzer::GetEffectsBonusPowerScore(Creature* dummyCreature, Creature* sourceCreature) {
  if (!dummyCreature || !sourceCreature) return 0;
  const CreatureEffectsManager* copyEffects = dummyCreature->Effects();
  const CreatureEffectsManager* sourceEffects = sourceCreature->Effects();
  if (!copyEffects || !sourceEffects) return 0;
  struct Change {
    std::shared_ptr<Effect> effect;
    double delta;
  };
  std::vector<Change> changes;
  for (const auto& effect : copyEffects->DurableEffects()) {
    if (!effect) continue;
    // An effect the source does not have counts from 0, so a new effect contributes its full
    // power.
    const auto before = sourceEffects->GetEffectOfType(effect->type);
    // Powers may read the largest int: the difference is taken wide.
    const double delta = static_cast<double>(effect->Power()) - (before ? before->Power() : 0);
    if (delta != 0) changes.push_back({effect, delta});
  }
  // Effects that are gone from the copy were not met in the loop above; each counts as a loss of
  // its whole power.
  for (const auto& effect : sourceEffects->DurableEffects())
    if (effect && !copyEffects->HasEffectOfType(effect->type))
      changes.push_back({effect, -static_cast<double>(effect->Power())});

  // True when the trial used up the creature's last turn. Changed effects that lose power at the
  // end of a round then get 1 added, so a drop from 3 to 2 counts as 0 instead of -1. Effects with
  // no change are not in the list and get nothing.
  const bool lastTurnUsed = TurnsOf(sourceCreature) == 1 && TurnsOf(dummyCreature) == 0;
  const CreatureStats* copyStats = dummyCreature->Stats();
  const float lostHp = copyStats ? static_cast<float>(copyStats->HpLost()) : 0.f;
  double sum = 0;
  for (Change& change : changes) {
    const EffectSetting* setting = change.effect->Info();
    if (lastTurnUsed && setting && setting->powerLossTime == EffectPowerLossTime::RoundEnd) change.delta += 1;
    const SpellSetting* spell = change.effect->Spell();
    if (!spell) {
      engine::Log::WarningFormat("Cannot find SpellSettings for effect: {0}. Default taticsType {1} is used.",
                                 change.effect->ToString(), TacticsType::Defence);
      sum += change.delta * 0.7;
      continue;
    }
    switch (spell->tacticsType) {
      case TacticsType::Attack:
      case TacticsType::Weaken:
        // Effects of these spells harm whoever bears them. A gain of 2 on the opponent gives -1.4
        // here, which GetValueScore turns into +1.4 for the owner.
        sum += change.delta * -0.7;
        break;
      case TacticsType::Defence:
      case TacticsType::Enhance:
        sum += change.delta * 0.7;
        break;
      case TacticsType::Heal:
        // Healing is worth more the more health the copy lacks after the cast, up to full weight
        // at 5 lost. A gain of 3 with 2 health lost gives 3 * 0.7 * 0.4 = 0.84; at full health it
        // gives 0.
        sum += change.delta * 0.7 * Clamp01(lostHp / 5);
        break;
      default:
        break;
    }
  }
  return static_cast<float>(sum);
}

// up grows from 0 to 1 as a goes from 0.5 to 1, and down does the same as a falls from 0.5 to 0,
// so at 0.5 every kind gets 1. At 0.75, up is 0.5: Attack gets 1.5, Defence and Heal 0.75, Weaken
// and Enhance 1.25. At the ends some kinds are cut to 0: Attack and Weaken at 0, Defence, Heal and
// Enhance at 1.
float AiElementalsAnalyzer::GetAggressiveScoreMultiplierBySpellType(TacticsType tacticsType) const {
  const float a = AiAggressive();
  const float up = Clamp01(2 * a - 1);
  const float down = Clamp01(1 - 2 * a);
  switch (tacticsType) {
    case TacticsType::Attack:
      if (a <= 0) return 0;
      return a > 0.5f ? 1 + up : 1 - 0.5f * down;
    case TacticsType::Defence:
    case TacticsType::Heal:
      if (a >= 1) return 0;
      return a > 0.5f ? 1 - 0.5f * up : 1 + down;
    case TacticsType::Weaken:
      if (a <= 0) return 0;
      return a > 0.5f ? 1 + 0.5f * up : 1 + 0.5f * down;
    case TacticsType::Enhance:
      if (a >= 1) return 0;
      return a > 0.5f ? 1 + 0.5f * up : 1 + 0.5f * down;
    default:
      return 1;
  }
}

// Looks for a third tile of the element in four directions: left of the pair, right of it, and the
// same two ways in the other row. The pair has to be in board order, left tile first, since the
// left search starts from p and the right one from q.
float AiElementalsAnalyzer::RateMovesToBecomeSpell(const ObjectList& doubleButtons) {
  if (doubleButtons.size() < 2 || !doubleButtons[0] || !doubleButtons[1]) return 0;
  const ObjectPtr& p = doubleButtons[0];
  const ObjectPtr& q = doubleButtons[1];
  const ElementType element = p->type;
  const int row = RowElementsCount();
  const int a = GetNearestButtonDistanceWithSameElementalType(p, -3, element);
  const int b = GetNearestButtonDistanceWithSameElementalType(q, 3, element);
  const int pIndex = GetElementalObjectIndex(p);
  // The slot in the same column of the other row.
  const int across = pIndex < row ? pIndex + row : pIndex - row;
  const auto objectAt = [this](int index) -> ObjectPtr {
    return index >= 0 && index < ElementsCount() ? elementalObjects[static_cast<std::size_t>(index)] : nullptr;
  };
  int c = GetNearestButtonDistanceWithSameElementalType(objectAt(across), -3, element);
  // A tile in the other row needs one more swap to change rows. One directly across from the slot
  // left of p is at distance 1, raised to 2, which makes 1 move. The test leaves kNoDistance as it
  // is.
  if (c < 4) {
    if (LogInfo())
      engine::Log::InfoFormat(owner.get(), "anotherRowLeftNearestBtDistance mod from {0} to {1}", c, c + 1);
    ++c;
  }
  int d = GetNearestButtonDistanceWithSameElementalType(objectAt(across + 1), 3, element);
  if (d <= 3) {
    if (LogInfo())
      engine::Log::InfoFormat(owner.get(), "anotherRowRightNearestBtDistance mod from {0} to {1}", d, d + 1);
    ++d;
  }
  // A distance of 1 would already be next to the pair, so a tile at distance d needs d - 1 swaps:
  // with one tile between it and p, a is 2 and one move is enough.
  const int moves = std::min({a - 1, b - 1, c - 1, d - 1});
  if (LogInfo()) engine::Log::InfoFormat(owner.get(), "Min move to become spell:{0}", moves);
  if (moves > 3) return 0;
  // One move gives x = 1 and a factor of 0.2; two moves give x = 0.5 and 0.25 * 0.2 = 0.05; three
  // give 0.
  const float x = Clamp01(static_cast<float>(moves - 3) * -0.5f);
  const float factor = std::min(x * x, 1.f) * 0.2f;
  if (LogInfo()) engine::Log::InfoFormat(owner.get(), "Spell score move mod:{0}", factor);
  // Three moves away is worth nothing: no cast is played for it.
  if (factor == 0) return 0;
  // The same object three times stands in for the finished run: RateSpellChoice reads only the
  // element, the length and the row of the first object.
  return factor * RateSpellChoice({p, p, p});
}

int AiElementalsAnalyzer::GetNearestButtonDistanceWithSameElementalType(const ObjectPtr& object, int searchCount,
                                                                        ElementType elementType) const {
  const int start = GetElementalObjectIndex(object);
  const int row = RowElementsCount();
  // A board of fewer than two slots has a row length of 0, which would divide by zero below.
  if (searchCount == 0 || start < 0 || row <= 0) return kNoDistance;
  const int step = searchCount < 0 ? -1 : 1;
  const int reach = std::min(std::abs(searchCount), ElementsCount());
  const int startRow = start / row;
  for (int distance = 1; distance <= reach; ++distance) {
    const int at = start + step * distance;
    // The check for at < 0 has to be there besides the row check, because -1 / row truncates to 0
    // and would pass for row 0.
    if (at < 0 || at >= ElementsCount() || at / row != startRow) break;
    const ObjectPtr& found = elementalObjects[static_cast<std::size_t>(at)];
    if (found && found->type == elementType) return distance;
  }
  return kNoDistance;
}

AiElementalsAnalyzer::ObjectList AiElementalsAnalyzer::GetNewElementalObjectsAfterSwap(int indexA, int indexB) const {
  ObjectList objects = elementalObjects;
  // An index outside the board leaves the returned copy unchanged.
  if (indexA >= 0 && indexB >= 0 && indexA < ElementsCount() && indexB < ElementsCount())
    std::swap(objects[static_cast<std::size_t>(indexA)], objects[static_cast<std::size_t>(indexB)]);
  return objects;
}

AiElementalsAnalyzer::ObjectList AiElementalsAnalyzer::GetNewElementalObjectsAfterGenerate(int indexSource,
                                                                                           int indexTarget) const {
  ObjectList objects = elementalObjects;
  const auto inside = [this](int index) { return index >= 0 && index < ElementsCount(); };
  if (inside(indexTarget)) {
    ObjectPtr& target = objects[static_cast<std::size_t>(indexTarget)];
    // An empty slot carries no element; the cycle gives Fire for it as for any other value.
    target = std::make_shared<const ElementalObject>(target ? ElementUtilities::GetSupportedElementalType(target->type)
                                                            : ElementType::Fire);
  }
  // Written after the target, so the source's content wins if both indexes are the same. The
  // coming element is looked up only above 0.75; at 0.75 or below the slot is left empty, and an
  // empty slot breaks runs in Analyse.
  if (inside(indexSource))
    objects[static_cast<std::size_t>(indexSource)] = AiIntellegence() > 0.75f ? NextDealtObject() : nullptr;
  return objects;
}

AiElementalsAnalyzer::ObjectList AiElementalsAnalyzer::GetNewElementalObjectsAfterCastSpell(
    const ObjectList& spellElements) const {
  ObjectList objects = elementalObjects;
  const std::vector<int> indexes = GetElementalObjectIndexes(spellElements);
  for (int index : indexes)
    if (index >= 0) objects[static_cast<std::size_t>(index)] = nullptr;
  // Only the first slot in the order given is refilled, so the order of spellElements matters:
  // casting slots 2, 3, 4 puts the coming element in 2, casting 4, 3, 2 puts it in 4.
  if (!indexes.empty() && indexes.front() >= 0 && AiIntellegence() > 0.75f)
    objects[static_cast<std::size_t>(indexes.front())] = NextDealtObject();
  return objects;
}

AiElementalsAnalyzer::ObjectPtr AiElementalsAnalyzer::NextDealtObject() const {
  ElementsSource* source = owner ? owner->ElementsSource() : nullptr;
  // Read without drawing: the look-ahead takes nothing from the match's random sequence.
  return source ? std::make_shared<const ElementalObject>(source->PeekFutureElement(1)) : nullptr;
}

ElementType AiElementalsAnalyzer::GetElementAt(int index) const {
  // Has to come before the clamp, whose upper bound would be -1 for an empty list, below its lower
  // bound of 0.
  if (elementalObjects.empty()) return ElementType::Fire;
  const ObjectPtr& object = elementalObjects[static_cast<std::size_t>(std::clamp(index, 0, ElementsCount() - 1))];
  return object ? object->type : ElementType::Fire;
}

// An index outside the list is refused here, not clamped, and an empty slot can be told from a
// real Fire tile, which GetElementAt alone cannot do.
bool AiElementalsAnalyzer::HasElementAt(int index) const {
  return index >= 0 && index < ElementsCount() && elementalObjects[static_cast<std::size_t>(index)] != nullptr;
}

int AiElementalsAnalyzer::GetElementalObjectIndex(const ObjectPtr& obj) const {
  // Compares pointers, not elements, so two tiles of the same element are found at their own
  // places.
  const auto at = std::find(elementalObjects.begin(), elementalObjects.end(), obj);
  return at == elementalObjects.end() ? -1 : static_cast<int>(at - elementalObjects.begin());
}

// The result has the length and order of objList, with -1 in place of an object that is not on
// this board.
std::vector<int> AiElementalsAnalyzer::GetElementalObjectIndexes(const ObjectList& objList) const {
  std::vector<int> indexes;
  indexes.reserve(objList.size());
  for (const ObjectPtr& object : objList) indexes.push_back(GetElementalObjectIndex(object));
  return indexes;
}

}  // namespace wx
