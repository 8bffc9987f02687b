#pragma once
// What the match save tests share: the duel tests' two creatures with their boards (see
// duel/tests/match_test.h for the tiles), each with an element source, a round controller that
// waits to be told to play, and the scene's environment controller.
#include <filesystem>
#include <memory>
#include <string>

#include "duel/env_settings_controller.h"
#include "duel/game_context.h"
#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "duel/saves/local_match_saver.h"
#include "duel/saves/match_save_data.h"
#include "duel/tests/match_test.h"
#include "engine/files.h"
#include "engine/json.h"
#include "persistence/document/local_file_save_engine.h"
#include "persistence/document/save_file.h"
#include "persistence/tests/save_test_support.h"
#include "persistence/values/savable_int_asset.h"
#include "persistence/values/savable_string_asset.h"
#include "rules/board/elements_source.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_change_reason.h"

namespace wx::match_save_test {

class MatchSaveTest : public duel_test::MatchTest {
 protected:
  MatchSaveTest() {
    for (Creature* creature : {player, enemy}) creature->gameObject()->AddComponent<ElementsSource>();
    rounds->SetAutoPlayOnStart(false);
    environment = Make("Environment")->AddComponent<EnvSettingsController>();
  }

  // A temporary effect of the kind, put on the creature as a spell would.
  static std::shared_ptr<Effect> Apply(Creature* creature, EffectType type, int power,
                                       EffectDurationType duration = EffectDurationType::Temporary) {
    auto effect = std::make_shared<Effect>(type, duration, power);
    creature->Effects()->ApplyEffect(effect, creature,
                                     std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::Spell));
    return effect;
  }

  // The scene as a snapshot's text.
  static std::string SceneText() {
    MatchSaveData scene;
    scene.Save();
    return engine::ToJson(scene);
  }

  VsGameRoundController* rounds = MakeRoundController();
  EnvSettingsController* environment = nullptr;
};

// A duel scene of the computer opponent's mode with its match saver, on the game's save file kept
// by the local file engine, started up as the game starts (the first load finds nothing on a
// fresh data folder). The round controller plays by itself after its delay; the saver starts
// with the first frame. A run of the game may be given the data folder it plays on.
class LocalMatchSaverTest : public MatchSaveTest {
 protected:
  explicit LocalMatchSaverTest(const std::filesystem::path* sharedDataFolder = nullptr) {
    if (sharedDataFolder) engine::Files::SetPersistentDataPath(*sharedDataFolder);
    engine::Resources& resources = world().resources();
    auto* context = resources.CreateAt<GameContext>(GameContext::kResourcePath, "game_context");
    auto* matchName = resources.Create<SavableStringAsset>("local_match_name");
    auto* opponentType = resources.Create<SavableIntAsset>("opponent_type");
    matchName->saveLocation = SaveLocation::Runtime;
    opponentType->saveLocation = SaveLocation::Runtime;
    context->localMatchName = matchName;
    context->opponentType = opponentType;
    GameContext::SetGameMode(GameMode::AiVs);

    file = save_test::MakeSaveFile();
    file->externalDocumentChecks.push_back(&LocalMatchSaver::CheckMatchSaveDatas);
    save_test::StartSaveSystem(resources.CreateAt<LocalFileSaveEngine>("Save/Engines/local", "local"));
    file->SaveCompleted.Add([this](SaveFile*, bool success, const std::string&) { writes += success ? 1 : 0; });

    rounds->SetAutoPlayOnStart(true);
    saver = rounds->gameObject()->AddComponent<LocalMatchSaver>();
    GameController::Instance()->localMatchSaver = saver;
    logs().Clear();
  }

  // The save file as the local engine keeps it; empty when there is none.
  std::string StoredText() const {
    return engine::Files::ReadAllText(engine::Files::PersistentDataPath() / "Saves" / "save.dat")
        .value_or(std::string());
  }
  bool Stored(const std::string& key) const { return StoredText().find("\"" + key + "\"") != std::string::npos; }
  bool InDocument(const std::string& key) const { return file->Data()->HasJsonObject(key); }

  SaveFile* file = nullptr;
  LocalMatchSaver* saver = nullptr;
  int writes = 0;
};

}  // namespace wx::match_save_test
