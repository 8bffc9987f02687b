/*
 * Creates the scene objects that the current store's platform needs at start-up.
 * BuildOtherStoreStartUp reads the store name from the world and runs the one branch that matches;
 * a name without a branch creates nothing. Objects handed to DontDestroyOnLoad stay when another
 * scene loads, and their components with them.
 */
#include "game/other_store_start_up.h"

#include <string>

#include "engine/world.h"
#include "game/medal_content.h"
#include "game/store_account_screen.h"
#include "platform/consoles/gamecore.h"
#include "platform/consoles/playstation.h"
#include "platform/consoles/steam.h"
#include "platform/consoles/wegame.h"
#include "platform/signin/cross_sign_in_controller.h"
#include "platform/signin/taptap_managers.h"
#include "progression/steam_achievement_unlock_by_medals.h"

namespace wx {

namespace {

// The game's client id and public key on TapTap (its token comes from the build's settings).
constexpr const char* kTaptapClientId = "wuxing-duel";
constexpr const char* kTaptapClientPublicKey = "wuxing-duel-public-key";

void BuildTaptap(SceneBuilding& scene) {
  engine::GameObject* taptap = scene.Make("TapTap");
  taptap->AddComponent<TaptapLoginManager>();
  auto* antiAddict = taptap->AddComponent<TaptapAntiAddictManager>();
  auto* achievements = taptap->AddComponent<TaptapAchievementManager>();
  // Made after the two managers, since it is handed pointers to both.
  auto* initializer = taptap->AddComponent<TaptapInitializer>();
  initializer->clientId = kTaptapClientId;
  initializer->clientPublicKey = kTaptapClientPublicKey;
  initializer->antiAddictManager = antiAddict;
  initializer->achievementManager = achievements;
  AddAutoSignIn(scene, taptap);
}

void BuildXbox(SceneBuilding& scene) {
  engine::GameObject* xbox = scene.Make("Xbox");
  engine::World::Current().DontDestroyOnLoad(xbox);
  xbox->AddComponent<GameCoreSinglePlayerEngager>();
  xbox->AddComponent<GameCorePlmManager>();
  xbox->AddComponent<GameCorePreferencesInitializer>();
  xbox->AddComponent<GameCoreXblProxyAgent>();
  xbox->AddComponent<GameCoreUserDataInfoSync>();
}

void BuildPlayStation(SceneBuilding& scene) {
  engine::GameObject* playStation = scene.Make("PlayStation");
  engine::World::Current().DontDestroyOnLoad(playStation);
  playStation->AddComponent<PS4NPToolkitProxy>();
  playStation->AddComponent<PS5NetworkProxyAgent>();
  playStation->AddComponent<PS4SystemParamNumber>();
  playStation->AddComponent<PSSafeAreaRatioNumber>();
  // The titles get a child object of their own: the SceneObject target chosen below makes Start
  // destroy the whole object, which on the PlayStation object itself would take the other
  // components with it.
  auto* titles = scene.Make("Preferences Titles", playStation)->AddComponent<SetPS4PreferencesTitles>();
  titles->title = LocalizedText(std::string("五行对决"));
  titles->subTitle = LocalizedText(std::string("设置"));
  titles->detail = LocalizedText(std::string("游戏设置与偏好"));
  titles->autoDestroyTarget = SetPS4PreferencesTitles::DestroyTarget::SceneObject;
  PS5NetworkProxy::Instance();
}

void BuildSteam(SceneBuilding& scene) {
  engine::GameObject* steam = scene.Make("Steam");
  steam->AddComponent<SteamManager>();
  steam->AddComponent<SteamUserStatsProxy>();
  steam->AddComponent<SteamUserStatsProxyAgent>();
  auto* medals = steam->AddComponent<SteamAchievementUnlockByMedals>();
  // The list is taken whole from GameMedals, so a medal added there reaches this component without
  // a change here.
  for (Medal* medal : GameMedals()) medals->medals.emplace_back(medal);
}

void BuildWeGame(SceneBuilding& scene) {
  engine::GameObject* wegame = scene.Make("WeGame");
  engine::World::Current().DontDestroyOnLoad(wegame);
  wegame->AddComponent<RailManager>();
  wegame->AddComponent<WeGameEnableAntiAddiction>();
  wegame->AddComponent<WeGameAchievementProxy>();
  wegame->AddComponent<WeGameLeaderboardEventsSender>();
}

}  // namespace

// Either way the component is gone after its start. SceneObject takes the object and everything on
// it along, while the other choice removes this component alone and leaves its neighbours in
// place.
void SetPS4PreferencesTitles::Start() {
  // On the console the three texts are handed over here; there is none to take them.
  if (autoDestroyTarget == DestroyTarget::SceneObject)
    engine::Destroy(gameObject());
  else
    engine::Destroy(this);
}

// Store names are compared as exact text, so a different spelling or case falls through to no
// objects at all.
void BuildOtherStoreStartUp(SceneBuilding& scene) {
  const std::string& store = engine::World::Current().platform().store;
  if (store == kTaptapStore) {
    BuildTaptap(scene);
  } else if (store == kHuaweiGameServiceStore || store == kHuaweiIdStore) {
    // Both Huawei stores share this branch, which adds the automatic sign-in and no components of
    // its own.
    engine::GameObject* huawei = scene.Make("Huawei");
    engine::World::Current().DontDestroyOnLoad(huawei);
    AddAutoSignIn(scene, huawei);
  } else if (store == "xbox") {
    BuildXbox(scene);
  } else if (store == "playstation") {
    BuildPlayStation(scene);
  } else if (store == "switch") {
    engine::GameObject* nintendoSwitch = scene.Make("Switch");
    engine::World::Current().DontDestroyOnLoad(nintendoSwitch);
    nintendoSwitch->AddComponent<NsIncreaseGpuClock>();
  } else if (store == "steam") {
    BuildSteam(scene);
  } else if (store == "wegame") {
    BuildWeGame(scene);
  }
}

}  // namespace wx
