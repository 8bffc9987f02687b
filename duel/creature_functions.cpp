/*
 * Turns messages sent by name, and direct calls, into operations on the agent's creature. The
 * constructor ties each name to a method; the method then looks up the current actor and passes
 * the work to the creature, its stats, its turn behaviour or its energy controller. The actor is
 * looked up anew on every call, so a change of actor takes effect at once. Hit point arithmetic is
 * done in long long and brought back to int by Saturate, so that extreme values from a scene do
 * not wrap round.
 */
#include "duel/creature_functions.h"

#include <algorithm>
#include <any>
#include <limits>

#include "duel/ai_mage_behaviour.h"
#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/player_mage_behaviour.h"
#include "presentation/creature_energy_emit_controller.h"
#include "rules/spells/spell_setting.h"

namespace wx {

namespace {
using TurnType = CreatureTurnBasedBehaviour::TurnType;

// Brings a wide result back into int by stopping at its limits: 2147483647 + 10 becomes 2147483647
// instead of a negative number.
int Saturate(long long value) {
  return static_cast<int>(
      std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A spell message: its argument is the spell asset.
template <void (CreatureFunctions::*Cast)(SpellSetting*)>
engine::Object::MessageHandler SpellMessage() {
  // The pointer form of any_cast gives null when the argument has another type, so such a message
  // is ignored instead of throwing. A null spell is still passed on, and CastSpell drops it.
  return [](engine::Object& self, const std::any& arg) {
    const auto* spell = std::any_cast<engine::Ref<engine::Object>>(&arg);
    if (spell) (static_cast<CreatureFunctions&>(self).*Cast)(spell->As<SpellSetting>().get());
  };
}
}  // namespace

// The texts are the names by which scenes reach these methods, so renaming a method must leave its
// text alone. The spell casts go through SpellMessage, because their argument arrives as a general
// asset reference and must be turned into a SpellSetting first.
CreatureFunctions::CreatureFunctions() {
  RegisterMessage("SkipRound", &CreatureFunctions::SkipRound);
  RegisterMessage("ConfirmCastSpell", &CreatureFunctions::ConfirmCastSpell);
  RegisterMessage("CastSpellPower3", SpellMessage<&CreatureFunctions::CastSpellPower3>());
  RegisterMessage("CastSpellPower4", SpellMessage<&CreatureFunctions::CastSpellPower4>());
  RegisterMessage("CastSpellPower5", SpellMessage<&CreatureFunctions::CastSpellPower5>());
  RegisterMessage("CastSpellPower6", SpellMessage<&CreatureFunctions::CastSpellPower6>());
  RegisterMessage("CastSpellPower7", SpellMessage<&CreatureFunctions::CastSpellPower7>());
  RegisterMessage("SetTurns", &CreatureFunctions::SetTurns);
  RegisterMessage("AddTurns", &CreatureFunctions::AddTurns);
  RegisterMessage("ChangeHpBy", &CreatureFunctions::ChangeHpBy);
  RegisterMessage("SetHpTo", &CreatureFunctions::SetHpTo);
  RegisterMessage("ChangeHpMaxBy", &CreatureFunctions::ChangeHpMaxBy);
  RegisterMessage("Kill", &CreatureFunctions::Kill);
  RegisterMessage("NegateAiIsHoldingOn", &CreatureFunctions::NegateAiIsHoldingOn);
  RegisterMessage("EnergyEmitByHands", &CreatureFunctions::EnergyEmitByHands);
  RegisterMessage("EnergyEmitByHead", &CreatureFunctions::EnergyEmitByHead);
  RegisterMessage("EnergyEmitByChest", &CreatureFunctions::EnergyEmitByChest);
  RegisterMessage("EnergyRainEmitByChest", &CreatureFunctions::EnergyRainEmitByChest);
  RegisterMessage("EnergyRainEmitByWaist", &CreatureFunctions::EnergyRainEmitByWaist);
  RegisterMessage("EnergyRainEmitByHands", &CreatureFunctions::EnergyRainEmitByHands);
  RegisterMessage("EnergyRainEmitByLegsThigh", &CreatureFunctions::EnergyRainEmitByLegsThigh);
  RegisterMessage("EnergyRainEmitByLegsShank", &CreatureFunctions::EnergyRainEmitByLegsShank);
  RegisterMessage("EnergyWaveEmitByChest", &CreatureFunctions::EnergyWaveEmitByChest);
  RegisterMessage("EnergyWaveEmitByWaist", &CreatureFunctions::EnergyWaveEmitByWaist);
  RegisterMessage("EnergyWaveEmitByHands", &CreatureFunctions::EnergyWaveEmitByHands);
  RegisterMessage("EnergyWaveEmitByLegsThigh", &CreatureFunctions::EnergyWaveEmitByLegsThigh);
  RegisterMessage("EnergyWaveEmitByLegsShank", &CreatureFunctions::EnergyWaveEmitByLegsShank);
}

void CreatureFunctions::SkipRound() {
  if (Creature* creature = Actor().get()) creature->SkipRound();
}

// Only a creature played by a PlayerMageBehaviour takes the answer; for any other turn behaviour
// the cast gives null and nothing happens.
void CreatureFunctions::ConfirmCastSpell(bool confirmed) {
  Creature* creature = Actor().get();
  if (auto* player = creature ? dynamic_cast<PlayerMageBehaviour*>(creature->TurnBasedBehaviour()) : nullptr)
    player->OnCastSpellConfirmResult(confirmed);
}

// The bonus is the length of the run less 3, so CastSpellPower5 arrives here with 2.
void CreatureFunctions::CastSpell(SpellSetting* spell, int bonusPower) {
  Creature* creature = Actor().get();
  if (creature && spell) creature->CastSpell(spell, bonusPower);
}

// Replaces the number of Default turns, whereas AddTurns moves it by a difference: with 2 turns
// left, SetTurns(3) asks for 3 and AddTurns(3) for 5.
void CreatureFunctions::SetTurns(int turns) {
  Creature* creature = Actor().get();
  if (CreatureTurnBasedBehaviour* behaviour = creature ? creature->TurnBasedBehaviour() : nullptr)
    behaviour->SetTurnsOfType(TurnType::Default, turns);
}

void CreatureFunctions::AddTurns(int deltaTurns) {
  Creature* creature = Actor().get();
  if (CreatureTurnBasedBehaviour* behaviour = creature ? creature->TurnBasedBehaviour() : nullptr)
    behaviour->ChangeTurnsOfTypeBy(TurnType::Default, deltaTurns);
}

// Goes through the creature's own healing and damage, unlike SetHpTo, which writes to the stats.
// Zero returns early, so that neither a heal nor a hit of 0 is played.
void CreatureFunctions::ChangeHpBy(int deltaHp) {
  Creature* creature = Actor().get();
  if (!creature || deltaHp == 0) return;
  if (deltaHp > 0)
    creature->HealHP(deltaHp);
  else
    creature->ApplyDamage(Saturate(-static_cast<long long>(deltaHp)));
}

void CreatureFunctions::SetHpTo(int value) {
  Creature* creature = Actor().get();
  CreatureStats* stats = creature ? creature->Stats() : nullptr;
  if (!stats || value < 0) return;
  // With hpTotal 100, a value of 150 sets 100. Zero is let through, as only negative values are
  // refused above.
  stats->SetHpCurrent(std::min(value, stats->hpTotal));
}

void CreatureFunctions::ChangeHpMaxBy(int deltaMaxHp) {
  Creature* creature = Actor().get();
  CreatureStats* stats = creature ? creature->Stats() : nullptr;
  if (!stats) return;
  long long delta = deltaMaxHp;
  // Limits a loss so that hpTotal ends at 1 or more: with hpTotal 100, a change of -150 becomes
  // -99. The current hit points then move by this limited value too, not by the one asked for.
  if (delta < 0) delta = std::max<long long>(delta, 1LL - stats->hpTotal);
  // Read before hpTotal changes, so that the new current value starts from the old one. With 60 of
  // 100 and a change of 20, the result is 80 of 120.
  const int oldCurrent = stats->hpCurrent;
  stats->hpTotal = Saturate(stats->hpTotal + delta);
  stats->SetHpCurrent(Saturate(oldCurrent + delta));
}

// Goes straight to the stats, without passing through ApplyDamage as a hit would.
void CreatureFunctions::Kill() {
  Creature* creature = Actor().get();
  if (CreatureStats* stats = creature ? creature->Stats() : nullptr) stats->Kill();
}

// Works only on an AiMageBehaviour. As it flips the present value, two calls cancel out, so a
// scene must send it once for each change it wants.
void CreatureFunctions::NegateAiIsHoldingOn() {
  Creature* creature = Actor().get();
  if (auto* ai = creature ? dynamic_cast<AiMageBehaviour*>(creature->TurnBasedBehaviour()) : nullptr)
    ai->SetIsHoldingOn(!ai->IsHoldingOn());
}

// Shared by the emission methods below: finds the actor's energy controller and calls emit with
// it, or does nothing when either is missing. The template's body is here and not in the header,
// so it can be used only from this file.
template <class Emit>
void CreatureFunctions::WithEmitter(Emit emit) {
  Creature* creature = Actor().get();
  if (CreatureEnergyEmitController* controller = creature ? creature->EnergyEmitController() : nullptr)
    emit(*controller);
}

// Here and below, t is the keepTime of the header, passed on unchanged to the controller's method
// of the same name.
void CreatureFunctions::EnergyEmitByHands(float t) {
  WithEmitter([t](auto& c) { c.EnergyEmitByHands(t); });
}
void CreatureFunctions::EnergyEmitByHead(float t) {
  WithEmitter([t](auto& c) { c.EnergyEmitByHead(t); });
}
void CreatureFunctions::EnergyEmitByChest(float t) {
  WithEmitter([t](auto& c) { c.EnergyEmitByChest(t); });
}
void CreatureFunctions::EnergyRainEmitByChest(float t) {
  WithEmitter([t](auto& c) { c.EnergyRainEmitByChest(t); });
}
void CreatureFunctions::EnergyRainEmitByWaist(float t) {
  WithEmitter([t](auto& c) { c.EnergyRainEmitByWaist(t); });
}
void CreatureFunctions::EnergyRainEmitByHands(float t) {
  WithEmitter([t](auto& c) { c.EnergyRainEmitByHands(t); });
}
void CreatureFunctions::EnergyRainEmitByLegsThigh(float t) {
  WithEmitter([t](auto& c) { c.EnergyRainEmitByLegsThigh(t); });
}
void CreatureFunctions::EnergyRainEmitByLegsShank(float t) {
  WithEmitter([t](auto& c) { c.EnergyRainEmitByLegsShank(t); });
}
void CreatureFunctions::EnergyWaveEmitByChest(float t) {
  WithEmitter([t](auto& c) { c.EnergyWaveEmitByChest(t); });
}
void CreatureFunctions::EnergyWaveEmitByWaist(float t) {
  WithEmitter([t](auto& c) { c.EnergyWaveEmitByWaist(t); });
}
void CreatureFunctions::EnergyWaveEmitByHands(float t) {
  WithEmitter([t](auto& c) { c.EnergyWaveEmitByHands(t); });
}
void CreatureFunctions::EnergyWaveEmitByLegsThigh(float t) {
  WithEmitter([t](auto& c) { c.EnergyWaveEmitByLegsThigh(t); });
}
void CreatureFunctions::EnergyWaveEmitByLegsShank(float t) {
  WithEmitter([t](auto& c) { c.EnergyWaveEmitByLegsShank(t); });
}

}  // namespace wx
