/*
 * Keeps one set-up entry per game mode and carries it from the saved choices to match snapshots
 * and to the creatures being set up. The instance methods reach their entry through the mode that
 * GameContext reports at the moment of the call, so a change of mode redirects reads and writes to
 * another entry. ConfigureByChoiceSavers writes the saved choices into the entry, while
 * CreateNewMatchSaveData and OnSetup read it, so a saved choice reaches them only once that method
 * has run for the current mode.
 */
#include "duel/battle_game_configure.h"

#include <cstddef>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/agents/agent.h"

namespace wx {

namespace {
// Only the holder is const: dereferencing it yields a map that callers may change.
const engine::PerWorld<std::map<GameMode, BattleGameConfigure::Configure>> configureByMode;
}  // namespace

std::map<GameMode, BattleGameConfigure::Configure>& BattleGameConfigure::ConfigureByModeDict() {
  return *configureByMode;
}

// The lookup inserts a missing mode, so even a plain read can add an entry. References into a
// std::map survive later insertions, so a caller may keep the result while other modes are added.
BattleGameConfigure::Configure& BattleGameConfigure::GetConfigureOfCurrentGameMode() {
  return ConfigureByModeDict()[GameContext::GameMode()];
}

EnvType BattleGameConfigure::EnvType() const { return GetConfigureOfCurrentGameMode().envType; }

void BattleGameConfigure::SetEnvType(wx::EnvType value) { GetConfigureOfCurrentGameMode().envType = value; }

// A saver that is not set leaves its field as it was. The environment is asked for under index 0
// and the creature values under their position, so two configures ask each creature saver for 0
// and then 1.
void BattleGameConfigure::ConfigureByChoiceSavers() {
  const GameMode mode = GameContext::GameMode();
  Configure& configure = GetConfigureOfCurrentGameMode();
  if (envChoiceSaver) configure.envType = static_cast<wx::EnvType>(envChoiceSaver->GetChoiceForGameMode(mode, 0));
  for (std::size_t i = 0; i < configure.creatureConfigs.size(); ++i) {
    CreatureConfigureBattle& creature = configure.creatureConfigs[i];
    const int index = static_cast<int>(i);
    if (skinChoiceSaver) creature.skinId = skinChoiceSaver->GetChoiceForGameMode(mode, index);
    if (hpOffsetChoiceSaver) creature.hpOffset = hpOffsetChoiceSaver->GetChoiceForGameMode(mode, index);
    if (actionPointsOffsetChoiceSaver)
      creature.actionPointsOffset = actionPointsOffsetChoiceSaver->GetChoiceForGameMode(mode, index);
    if (boardLengthOffsetChoiceSaver)
      creature.boardLengthOffset = boardLengthOffsetChoiceSaver->GetChoiceForGameMode(mode, index);
  }
  if (logInfo) engine::Log::InfoFormat(this, "{0} {1}", "ConfigureByChoiceSavers", ToString());
}

std::shared_ptr<MatchSaveData> BattleGameConfigure::CreateNewMatchSaveData() const {
  const Configure& configure = GetConfigureOfCurrentGameMode();
  auto data = std::make_shared<MatchSaveData>();
  data->envType = configure.envType;
  for (std::size_t i = 0; i < configure.creatureConfigs.size(); ++i)
    data->creatureSaveDatas.push_back(configure.creatureConfigs[i].CreateNewCreatureSaveData(static_cast<int>(i)));
  return data;
}

void BattleGameConfigure::SetNewMatchSaveDataToChildren(engine::Transform* root) const {
  IAgent<MatchSaveData>::SetActorToChildren(root, CreateNewMatchSaveData(), false);
}

std::string BattleGameConfigure::ToString() const {
  const Configure& configure = GetConfigureOfCurrentGameMode();
  std::string creatures;
  for (std::size_t i = 0; i < configure.creatureConfigs.size(); ++i)
    creatures += (i ? ", " : "") + configure.creatureConfigs[i].ToString();
  return engine::Format("{0}: Env = {1}, Creatures = {2}", name(), configure.envType, creatures);
}

void BattleGameConfigure::OnSetup() {
  const bool remote = GameContext::GameMode() == GameMode::RemoteVs;
  Configure& configure = GetConfigureOfCurrentGameMode();
  for (std::size_t i = 0; i < configure.creatureConfigs.size(); ++i) {
    CreatureConfigureBattle& creature = configure.creatureConfigs[i];
    // The online opponent shows the skin it chose itself.
    const int skinId = creature.skinId;
    if (remote) creature.skinId = CreatureConfigureBattle::kNoSkinId;
    creature.SetupCreatureByIndex(static_cast<int>(i));
    // The entry outlives this call, so without this step a later snapshot or set-up would find
    // kNoSkinId in place of the chosen skin.
    creature.skinId = skinId;
  }
}

}  // namespace wx
