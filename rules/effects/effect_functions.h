#pragma once
// What scenes (and the debug panel) may do to the effect this agent is bound to: set its power or
// change it by an amount, as a spell would.
#include "framework/agents/agent_behaviour.h"
#include "rules/effects/effect.h"

namespace wx {

class EffectFunctions : public AgentBehaviour<Effect> {
 public:
  // The change from the current power to the target, when they differ.
  void SetPower(int targetPower);
  // A gain above 0 (put down to the effect's own spell), a loss below 0 (which removes the effect
  // at 0); nothing at 0 or without an effect.
  void ChangePowerBy(int deltaPower);
};

}  // namespace wx
