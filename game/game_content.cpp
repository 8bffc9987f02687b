#include "game/game_content.h"

#include "duel/game_context.h"
#include "duel/saves/local_match_saver.h"
#include "engine/platform.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "game/duel_camera.h"
#include "game/duel_scene.h"
#include "game/encounter_content.h"
#include "game/env_content.h"
#include "game/font_content.h"
#include "game/gestures_content.h"
#include "game/mage_content.h"
#include "game/medal_content.h"
#include "game/medals_screen.h"
#include "game/menu_scenes.h"
#include "game/online_duel_scene.h"
#include "game/rules_content.h"
#include "game/spell_visuals_content.h"
#include "game/story_content.h"
#include "game/story_map_scene.h"
#include "game/yard_scene.h"
#include "localization/localization_settings.h"
#include "motion/scene/initialization_scenes_loader.h"
#include "persistence/document/hybrid_save_engine.h"
#include "persistence/document/local_file_save_engine.h"
#include "persistence/document/save_file.h"
#include "persistence/values/savable_int_asset.h"
#include "persistence/values/savable_string_asset.h"

namespace wx {

namespace {

// One save file, kept by the local file engine on every platform this build runs on.
void RegisterSaveContent(engine::Resources& resources) {
  using engine::RuntimePlatform;
  auto* localFile =
      resources.CreateAt<LocalFileSaveEngine>("Save/Engines/local_file_save_engine", "local_file_save_engine");
  auto* hybrid = resources.CreateAt<HybridSaveEngine>("Save/hybrid_save_engine", "hybrid_save_engine");
  hybrid->engineSettings.push_back(
      {localFile,
       {RuntimePlatform::LinuxPlayer, RuntimePlatform::LinuxEditor, RuntimePlatform::WindowsPlayer,
        RuntimePlatform::WindowsEditor, RuntimePlatform::OSXPlayer, RuntimePlatform::OSXEditor},
       true});
  auto* file = resources.CreateAt<SaveFile>("Save/save", "save");
  // A document pasted or imported is refused when a saved match in it is.
  file->externalDocumentChecks.push_back(&LocalMatchSaver::CheckMatchSaveDatas);
}

// The languages the game offers, in menu order; the first is the default.
void RegisterLocalizationContent(engine::Resources& resources) {
  auto* settings = resources.CreateAt<LocalizationSettings>(std::string(LocalizationSettings::ResourcesPath));
  settings->availableLanguageTypes = {LocalizationLanguageTypes::English, LocalizationLanguageTypes::Chinese,
                                      LocalizationLanguageTypes::ChsTraditional};
}

// The game mode being played, kept in the save file.
void RegisterDuelContent(engine::Resources& resources) {
  RegisterMageContent(resources);
  RegisterGestureContent(resources);
  auto* context = resources.CreateAt<GameContext>(GameContext::kResourcePath, "game_context");
  context->localMatchName = resources.CreateAt<SavableStringAsset>("Save/Values/local_match_name", "local_match_name");
  context->opponentType = resources.CreateAt<SavableIntAsset>("Save/Values/opponent_type", "opponent_type");
}

void RegisterScenes(engine::World& world) {
  // Added next to whatever scene the game starts with, when that is another one.
  world.resources().CreateAt<InitializationScenesLoader>(InitializationScenesLoader::ResourceName);
  RegisterMenuScenes(world);
  RegisterDuelScene(world);
  RegisterOnlineDuelScene(world);
  RegisterStoryMapScene(world);
  RegisterYardScene(world);
  RegisterMedalsPageTexts(world.resources());
}

}  // namespace

void RegisterGameContent(engine::World& world) {
  engine::WorldScope scope(world);
  RegisterSaveContent(world.resources());
  RegisterLocalizationContent(world.resources());
  RegisterFontContent(world.resources());
  RegisterDuelContent(world.resources());
  RegisterShakeContent(world.resources());
  RegisterRulesContent(world.resources());
  RegisterSpellVisuals(world.resources());
  // After the spells, which the environments' skills cast.
  RegisterEnvContent(world.resources());
  // The stamps, which the encounters and the story's levels give.
  RegisterEncounterContent(world.resources());
  // After the environments, which are the levels' arenas, and the stamps, their rewards.
  RegisterStoryContent(world.resources());
  // After the environments, some of which the medals unlock.
  RegisterMedalContent(world.resources());
  RegisterScenes(world);
}

}  // namespace wx
