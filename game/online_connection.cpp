#include "game/online_connection.h"

#include <random>
#include <string>
#include <utility>

#include "engine/format.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/world.h"
#include "game/online_seasons.h"
#include "online/in_process_service.h"
#include "online/login_manager.h"
#include "online/match/leaderboard_presentation.h"
#include "online/online_services.h"

namespace wx {

namespace {

struct OnlineAccess {
  OnlineConnector connector;
  std::unique_ptr<online::InProcessService> local;  // made for the first connection without a connector
  engine::Ref<engine::GameObject> services;
};
const engine::PerWorld<OnlineAccess> access;

std::unique_ptr<online::Transport> Connect() {
  OnlineAccess& here = *access;
  if (here.connector) return here.connector();
  if (!here.local) {
    here.local = std::make_unique<online::InProcessService>();
    here.local->ConfigureSeasons(SeasonsBegunBy(TodayUtc()));
  }
  return here.local->Connect();
}

// The device's id for the sign-in: made once, then kept with the player's preferences.
std::string DeviceId(engine::World& world) {
  engine::Preferences& preferences = world.prefs();
  std::string id = preferences.GetString(kOnlineDeviceIdKey);
  if (id.empty()) {
    // Not the world's random source: games started with one seed are still other devices.
    std::random_device entropy;
    id = engine::Format("device-{0}-{1}", entropy(), entropy());
    preferences.SetString(kOnlineDeviceIdKey, id);
  }
  return id;
}

}  // namespace

void SetOnlineConnector(OnlineConnector connector) { access->connector = std::move(connector); }

bool OnlineIsInProcess() { return !access->connector; }

engine::GameObject* OnlineServicesObject() {
  OnlineAccess& here = *access;
  if (here.services) return here.services.get();
  engine::World& world = engine::World::Current();
  engine::GameObject* object = world.CreateGameObject("Online Services");
  world.DontDestroyOnLoad(object);
  here.services = object;
  object->AddComponent<online::OnlineServicesManager>()->SetClient(
      std::make_unique<online::OnlineClient>(Connect(), DeviceId(world)));
  object->AddComponent<online::EosLoginManager>();
  auto* byDevice = object->AddComponent<online::EosLoginManagerLoginByDeviceId>();
  // A player without a name of their own plays as a guest, named in the game's language.
  if (const auto* texts = world.resources().Load<online::EosSeasonLeaderboardTextUtilities>(
          online::EosSeasonLeaderboardTextUtilities::ResourcesFileName))
    byDevice->defaultDisplayName = texts->defaultDisplayName.ToString();
  return object;
}

}  // namespace wx
