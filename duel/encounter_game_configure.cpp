/*
 * Sets up an encounter from two creature configures held outside the configure objects, one pair
 * per world, so a new opponent can be handed over without reaching for a particular
 * EncounterGameConfigure.
 */
#include "duel/encounter_game_configure.h"

#include <memory>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/world.h"

namespace wx {

namespace {
struct EncounterCreatureConfigs {
  CreatureConfigurePtr pc = std::make_shared<CreatureConfigureBasic>();
  CreatureConfigurePtr npc = std::make_shared<CreatureConfigureBasic>();
};
// The const covers only the handle; the accessors below return references through which the
// pointers can be replaced.
const engine::PerWorld<EncounterCreatureConfigs> configs;
}  // namespace

CreatureConfigurePtr& EncounterGameConfigure::PcCreatureConfig() { return configs->pc; }
CreatureConfigurePtr& EncounterGameConfigure::NpcCreatureConfig() { return configs->npc; }

void EncounterGameConfigure::SetEnvType(wx::EnvType) {
  engine::Log::WarningFormat(this, "{0} of {1} is always {2}. Cannot set.", "EnvType", name(), wx::EnvType::Random);
}

std::string EncounterGameConfigure::ToString() const {
  const CreatureConfigurePtr& npc = NpcCreatureConfig();
  return engine::Format("{0}: Env = {1}, NPC Creature = {2}", name(), wx::EnvType::Random,
                        npc ? npc->ToString() : std::string("null"));
}

void EncounterGameConfigure::OnSetup() {
  // Held here, so that a configure handed over meanwhile does not free the one running.
  if (const CreatureConfigurePtr pc = PcCreatureConfig()) pc->SetupCreatureByIndex(0);
  // Either pointer may have been replaced by null, and that creature is then left out of the
  // set-up here.
  if (const CreatureConfigurePtr npc = NpcCreatureConfig()) npc->SetupCreatureByIndex(1);
}

}  // namespace wx
