#pragma once
// The set-up of the versus modes: one entry per game mode (its environment and one battle
// configure per creature index), filled from the choices the player saved for that mode. The
// entries are shared by every battle configure and kept for the whole run.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "duel/creature_configure.h"
#include "duel/game_configure.h"
#include "duel/game_context.h"
#include "duel/saves/match_save_data.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "progression/choice_by_game_mode_saver.h"

namespace wx {

class BattleGameConfigure : public BasicGameConfigure {
 public:
  struct Configure {
    wx::EnvType envType = wx::EnvType::Default;
    // One per creature index.
    std::vector<CreatureConfigureBattle> creatureConfigs{CreatureConfigureBattle{}, CreatureConfigureBattle{}};
  };

  using BasicGameConfigure::BasicGameConfigure;

  engine::Ref<ChoiceByGameModeSaver> envChoiceSaver;
  engine::Ref<ChoiceByGameModeSaver> skinChoiceSaver;
  engine::Ref<ChoiceByGameModeSaver> hpOffsetChoiceSaver;
  engine::Ref<ChoiceByGameModeSaver> actionPointsOffsetChoiceSaver;
  engine::Ref<ChoiceByGameModeSaver> boardLengthOffsetChoiceSaver;
  bool logInfo = false;

  // The entries of every mode set up so far.
  static std::map<GameMode, Configure>& ConfigureByModeDict();
  // The entry of the game context's mode, made with the defaults on first use.
  static Configure& GetConfigureOfCurrentGameMode();

  // Of the current mode's entry.
  wx::EnvType EnvType() const override;
  void SetEnvType(wx::EnvType value) override;
  void SetEnvTypeToRandom() { SetEnvType(wx::EnvType::Random); }
  // The current mode's entry takes the saved environment (choice 0) and, per creature index, each
  // saved skin and offset whose saver is set.
  void ConfigureByChoiceSavers();
  // A snapshot of the match the current mode's entry would set up: its environment as chosen
  // (Random stays Random) and a new record of each creature, id i for configure i.
  std::shared_ptr<MatchSaveData> CreateNewMatchSaveData() const;
  // Hands a new snapshot to every snapshot agent below the root on active objects (a preview of
  // the coming match).
  void SetNewMatchSaveDataToChildren(engine::Transform* root) const;
  // "{asset}: Env = {type}, Creatures = {configure}, {configure}".
  std::string ToString() const override;

 protected:
  // Each creature configure of the current mode's entry, in index order; in RemoteVs without its
  // skin.
  void OnSetup() override;
};

}  // namespace wx
