#pragma once
// The set-up of the encounter mode: a random environment always, the player's creature with the
// basic defaults, and the opponent handed over by the random opponent generator. The two creature
// configures are shared by every encounter configure and kept for the whole run.
#include <string>

#include "duel/creature_configure.h"
#include "duel/game_configure.h"

namespace wx {

class EncounterGameConfigure : public BasicGameConfigure {
 public:
  using BasicGameConfigure::BasicGameConfigure;

  // Each starts as a basic configure with its defaults.
  static CreatureConfigurePtr& PcCreatureConfig();
  static CreatureConfigurePtr& NpcCreatureConfig();
  // The opponent of the following encounters.
  static void SetNpcCreatureConfig(CreatureConfigurePtr creatureConfig) {
    NpcCreatureConfig() = std::move(creatureConfig);
  }

  // Always Random; setting it only warns.
  wx::EnvType EnvType() const override { return wx::EnvType::Random; }
  void SetEnvType(wx::EnvType value) override;
  // "{asset}: Env = Random, NPC Creature = {the opponent's configure}".
  std::string ToString() const override;

 protected:
  // The player's configure on creature 0, then the opponent's on creature 1.
  void OnSetup() override;
};

}  // namespace wx
