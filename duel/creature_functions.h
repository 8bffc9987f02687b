#pragma once
// The operations that scenes bind to buttons, tutorials and animation events, each on the
// agent's creature; without a creature they do nothing.
#include "duel/creature.h"
#include "framework/agents/agent_behaviour.h"

namespace wx {

class SpellSetting;

class CreatureFunctions : public AgentBehaviour<Creature> {
 public:
  CreatureFunctions();

  void SkipRound();
  // The cast of a run of 3 to 7 tiles: bonus power 0 to 4.
  void CastSpellPower3(SpellSetting* spell) { CastSpell(spell, 0); }
  void CastSpellPower4(SpellSetting* spell) { CastSpell(spell, 1); }
  void CastSpellPower5(SpellSetting* spell) { CastSpell(spell, 2); }
  void CastSpellPower6(SpellSetting* spell) { CastSpell(spell, 3); }
  void CastSpellPower7(SpellSetting* spell) { CastSpell(spell, 4); }
  // The Default turns of the turn behaviour.
  void SetTurns(int turns);
  void AddTurns(int deltaTurns);
  // Heals a positive change, damages a negative one.
  void ChangeHpBy(int deltaHp);
  // A negative value is ignored; at most hpTotal.
  void SetHpTo(int value);
  // hpTotal stays at least 1; the current hit points move by the same delta.
  void ChangeHpMaxBy(int deltaMaxHp);
  void Kill();
  // Flips the computer's holding back of its chosen operation, when the computer plays.
  void NegateAiIsHoldingOn();

  // The energy emission of the creature's energy-emit controller, when it has one.
  void EnergyEmitByHands(float keepTime);
  void EnergyEmitByHead(float keepTime);
  void EnergyEmitByChest(float keepTime);
  void EnergyRainEmitByChest(float keepTime);
  void EnergyRainEmitByWaist(float keepTime);
  void EnergyRainEmitByHands(float keepTime);
  void EnergyRainEmitByLegsThigh(float keepTime);
  void EnergyRainEmitByLegsShank(float keepTime);
  void EnergyWaveEmitByChest(float keepTime);
  void EnergyWaveEmitByWaist(float keepTime);
  void EnergyWaveEmitByHands(float keepTime);
  void EnergyWaveEmitByLegsThigh(float keepTime);
  void EnergyWaveEmitByLegsShank(float keepTime);

 private:
  void CastSpell(SpellSetting* spell, int bonusPower);
  template <class Emit>
  void WithEmitter(Emit emit);
};

}  // namespace wx
