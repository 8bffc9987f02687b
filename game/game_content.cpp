#include "game/game_content.h"

#include "duel/game_context.h"
#include "duel/saves/local_match_saver.h"
#include "engine/platform.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "game/arena_ground.h"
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
#include "game/publish_profile_content.h"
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
#include "persistence/platforms/haoyou_save_engine.h"
#include "persistence/platforms/platform_save_engines.h"
#include "persistence/values/savable_int_asset.h"
#include "persistence/values/savable_string_asset.h"

namespace wx {

namespace {

template <class T>
T* MakeEngine(engine::Resources& resources, const std::string& name) {
  return resources.CreateAt<T>("Save/Engines/" + name, name);
}

// One save file, kept by the local file engine on the desktop platforms, and by the store's cloud
// (with a local backup) in the build that ships through the store; each store and console has
// its own engine.
void RegisterSaveContent(engine::Resources& resources, bool storeBuild) {
  using engine::RuntimePlatform;
  const std::vector<RuntimePlatform> desktops = {RuntimePlatform::LinuxPlayer,   RuntimePlatform::LinuxEditor,
                                                 RuntimePlatform::WindowsPlayer, RuntimePlatform::WindowsEditor,
                                                 RuntimePlatform::OSXPlayer,     RuntimePlatform::OSXEditor};
  auto* localFile = MakeEngine<LocalFileSaveEngine>(resources, "local_file_save_engine");
  auto* haoYou = MakeEngine<HaoYouSaveEngine>(resources, "haoyou_save_engine");
  haoYou->archivesTitle = "五行对决";
  auto* hybrid = resources.CreateAt<HybridSaveEngine>("Save/hybrid_save_engine", "hybrid_save_engine");
  // The store's build keeps its saves in the store's cloud wherever it runs; any other build, on
  // the store's Android devices only, and in local files first.
  if (storeBuild) {
    std::vector<RuntimePlatform> storePlatforms = desktops;
    storePlatforms.push_back(RuntimePlatform::Android);
    hybrid->engineSettings.push_back({haoYou, storePlatforms, true});
    hybrid->engineSettings.push_back({localFile, desktops, true});
  } else {
    hybrid->engineSettings.push_back({localFile, desktops, true});
    hybrid->engineSettings.push_back({haoYou, {RuntimePlatform::Android}, true});
  }
  hybrid->engineSettings.push_back({MakeEngine<GameCoreSaveEngine>(resources, "game_core_save_engine"),
                                    {RuntimePlatform::GameCoreXboxSeries, RuntimePlatform::XboxOne},
                                    true});
  hybrid->engineSettings.push_back(
      {MakeEngine<PS4SaveEngine>(resources, "ps4_save_engine"), {RuntimePlatform::PS4, RuntimePlatform::PS5}, true});
  hybrid->engineSettings.push_back(
      {MakeEngine<NsSaveEngine>(resources, "ns_save_engine"), {RuntimePlatform::Switch}, true});
  // The other stores' builds, which no platform picks while their stores are not in this build.
  hybrid->engineSettings.push_back({MakeEngine<TaptapSaveEngine>(resources, "taptap_save_engine"), {}, true});
  hybrid->engineSettings.push_back({MakeEngine<SteamCloudSaveEngine>(resources, "steam_cloud_save_engine"), {}, true});
  hybrid->engineSettings.push_back({MakeEngine<WeGameSaveEngine>(resources, "wegame_save_engine"), {}, true});
  hybrid->engineSettings.push_back({MakeEngine<HuaWeiSaveEngine>(resources, "huawei_save_engine"), {}, true});
  hybrid->engineSettings.push_back(
      {MakeEngine<MobileCloudSaveEngine>(resources, "mobile_cloud_save_engine"), {}, true});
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
  const bool storeBuild = world.platform().storeBuild;
  RegisterSaveContent(world.resources(), storeBuild);
  // The build's target, which scenes switch objects by.
  RegisterPublishProfileContent(world.resources(), storeBuild);
  RegisterLocalizationContent(world.resources());
  RegisterFontContent(world.resources());
  RegisterDuelContent(world.resources());
  RegisterShakeContent(world.resources());
  RegisterRulesContent(world.resources());
  RegisterSpellVisuals(world.resources());
  // After the spells' looks, whose ripples its stream shows.
  RegisterArenaGround(world.resources());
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
