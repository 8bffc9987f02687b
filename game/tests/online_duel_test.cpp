#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "duel/battle_game_configure.h"
#include "duel/creature.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_configure.h"
#include "duel/creature_operation.h"
#include "duel/creature_operation_detector.h"
#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/game_context.h"
#include "duel/player_mage_behaviour.h"
#include "duel/round_controller.h"
#include "duel/saves/match_save_data.h"
#include "engine/game_object.h"
#include "engine/testing/log_capture.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/duel_status.h"
#include "game/game_content.h"
#include "game/online_duel_scene.h"
#include "online/in_process_service.h"
#include "online/match/match_attributes.h"
#include "online/match/remote_match_controller.h"
#include "online/match/remote_match_replayer.h"
#include "online/match/remote_vs_stats.h"
#include "online/match/season_leaderboard.h"
#include "online/online_client.h"
#include "online/online_services.h"
#include "online/websocket_transport.h"
#include "rules/board/elements_board.h"
#include "server/lobby_server.h"
#include "server/local_redis.h"
#include "server/tests/lobby_test_support.h"

namespace wx {
namespace {

using OperationType = CreatureOperation::OperationType;

// One player's game: its own world with the game's content, signed in to the shared service.
struct Device {
  Device(std::unique_ptr<online::Transport> transport, const std::string& name) {
    engine::WorldScope scope(world);
    logs = std::make_unique<engine::testing::LogCapture>();
    RegisterGameContent(world);
    engine::GameObject* object = world.CreateGameObject("Online");
    world.DontDestroyOnLoad(object);
    auto* services = object->AddComponent<online::OnlineServicesManager>();
    services->SetClient(std::make_unique<online::OnlineClient>(std::move(transport), "device-" + name));
    client = services->client();
    client->CreateDeviceId("PC", nullptr);
    client->Login(name, [this](const online::Response& r) { token = r.continuanceToken; });
  }
  ~Device() {
    engine::WorldScope scope(world);
    logs.reset();
  }
  void Tick(float seconds) {
    engine::WorldScope scope(world);
    world.Tick(seconds);
    if (!token.empty()) {
      client->CreateUser(token, nullptr);
      token.clear();
    }
  }
  template <class F>
  auto In(F action) {
    engine::WorldScope scope(world);
    return action();
  }
  online::EosRemoteMatchController* Controller() {
    auto found = world.FindObjectsOfType<online::EosRemoteMatchController>();
    return found.empty() ? nullptr : found.front();
  }
  // The match as this device holds it, its creatures in id order.
  std::string SnapshotText() {
    return In([] {
      MatchSaveData match;
      match.Save();
      std::sort(match.creatureSaveDatas.begin(), match.creatureSaveDatas.end(),
                [](const auto& a, const auto& b) { return a.id < b.id; });
      return engine::ToJson(match);
    });
  }
  // Nothing under way: no move, no round change, no replay.
  bool Idle() {
    return In([this] {
      VsGameRoundController* rounds = VsGameRoundController::Instance();
      online::EosRemoteMatchController* controller = Controller();
      if (!rounds || !controller || !rounds->IsPlaying() || rounds->IsChangingRound()) return false;
      for (const auto& creature : rounds->CreatureSequence())
        if (creature->OperationDetector()->IsDoingOperation() || creature->ActionController().IsDoingAction())
          return false;
      auto* replayer = controller->Replayer();
      return !replayer->IsRedoingOperation() && replayer->operationsToRedo.empty() && replayer->matchsToLoad.empty();
    });
  }
  int Count() {
    return In(
        [] { return VsGameRoundController::Instance() ? VsGameRoundController::Instance()->OperationsCount() : -1; });
  }
  // The id of the dead creature; -1 while both live.
  int DeadId() {
    return In([] {
      VsGameRoundController* rounds = VsGameRoundController::Instance();
      // Before the first move the hit points may not have been given yet.
      if (!rounds || rounds->OperationsCount() == 0) return -1;
      for (const auto& creature : rounds->CreatureSequence())
        if (creature->Stats()->Dead()) return creature->id;
      return -1;
    });
  }
  // Plays one move of its own creature when it may: the longest run of like tiles in a row, else a
  // swap or a generation of two neighbours. True when it moved.
  bool Move() {
    return In([this] {
      Creature* pc = Controller()->PcCreature();
      auto* behaviour = dynamic_cast<PlayerMageBehaviour*>(pc->TurnBasedBehaviour());
      if (!behaviour || !behaviour->CanDoOperation() || !Controller()->IsPlayingMyRound()) return false;
      ElementsBoard* board = pc->ElementsBoard();
      const int size = static_cast<int>(board->buttons.size());
      const int row = size / 2;
      std::vector<int> chosen;
      for (int length = row; length >= 3 && chosen.empty(); --length)
        for (int start = 0; start + length <= size && chosen.empty(); ++start) {
          if (start / row != (start + length - 1) / row) continue;
          std::vector<int> tiles;
          for (int i = 0; i < length; ++i) tiles.push_back(start + i);
          if (board->WhyPlayerCannotMake(OperationType::SpellCast, tiles).empty()) chosen = tiles;
        }
      // Else a generation, which changes the board most, else a swap, from a place that moves on.
      const int from = VsGameRoundController::Instance()->OperationsCount() * 5;
      for (OperationType kind : {OperationType::Generate, OperationType::Swap})
        for (int step = 0; step < size && chosen.empty(); ++step) {
          const int i = (from + step) % size;
          if (i % row + 1 < row && board->WhyPlayerCannotMake(kind, {i, i + 1}).empty()) chosen = {i, i + 1};
        }
      if (chosen.empty()) return false;
      board->ClearActiveButtons();
      for (int tile : chosen) board->AddActiveButtonAt(tile);
      behaviour->TryToConsumeActiveButtons(true);
      return true;
    });
  }

  engine::World world;
  std::unique_ptr<engine::testing::LogCapture> logs;
  online::OnlineClient* client = nullptr;
  std::string token;
};

// Where the two games meet: the in-process service, a lobby server on loopback reached over
// WebSockets, or two such servers sharing one Redis (the host on one, the guest on the other).
enum class Through { InProcessService, LobbyServer, TwoServersOnRedis };

class OnlineDuelTest : public ::testing::TestWithParam<Through> {
 protected:
  static constexpr float kFrame = 0.05f;
  static constexpr int kHitPoints = 12;
  static inline const online::LeaderboardDefinition kSeason{"2025_s1_spring", "season_2025_s1"};

  OnlineDuelTest() {
    service.ConfigureSeasons({kSeason});
    lobby::ServerOptions options;
    options.seasons = {kSeason};
    // The test runs the games' time many times faster than the clock: so may their messages.
    options.messagesPerSecond = options.burst = 10000;
    const bool twoServers = GetParam() == Through::TwoServersOnRedis;
    if (twoServers && lobby::LocalRedis::FindProgram().empty()) return;  // skipped in SetUp
    if (twoServers) {
      redis = std::make_unique<lobby::LocalRedis>();
      options.redisUrl = redis->Url();
    }
    if (GetParam() != Through::InProcessService) server = std::make_unique<lobby::testing::ServerThread>(options);
    if (twoServers) other = std::make_unique<lobby::testing::ServerThread>(options);
    host = std::make_unique<Device>(Connect(server.get()), "Hana");
    guest = std::make_unique<Device>(Connect(other ? other.get() : server.get()), "Gus");
  }
  void SetUp() override {
    if (GetParam() == Through::TwoServersOnRedis && lobby::LocalRedis::FindProgram().empty())
      GTEST_SKIP() << "redis-server is not installed";
  }
  std::unique_ptr<online::Transport> Connect(lobby::testing::ServerThread* to) {
    return to ? online::MakeWebSocketTransport(to->Url()) : service.Connect();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      host->Tick(kFrame);
      guest->Tick(kFrame);
      // Over the network the answers take real time.
      if (server) std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  }
  // Frames until the condition holds, within five seconds of real time.
  bool FramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frames(1);
    }
    return true;
  }
  // The user's season points, as the service tells them.
  std::int64_t SeasonPoints(Device& device) {
    std::optional<std::int64_t> points;
    device.client->QueryStats({kSeason.statName}, [&points](const online::Response& r) {
      points = 0;
      for (const auto& stat : r.stats) points = stat.value;
    });
    EXPECT_TRUE(FramesUntil([&points] { return points.has_value(); }));
    return points.value_or(-1);
  }
  // The two meet in a random lobby, its owner the host, and both open the online duel.
  void MeetAndPlay() {
    ASSERT_TRUE(FramesUntil([this] { return host->client->HasUser() && guest->client->HasUser(); }));
    host->client->CreateLobby("random", 2, online::LobbyPermission::PublicAdvertised, nullptr);
    ASSERT_TRUE(FramesUntil([this] { return host->client->CurrentLobby() != nullptr; }));
    bool searched = false;
    guest->client->SearchLobbies("random", 10, [&searched](const online::Response&) { searched = true; });
    ASSERT_TRUE(FramesUntil([&searched] { return searched; }));
    guest->client->JoinLobby(host->client->CurrentLobby()->id, nullptr);
    ASSERT_TRUE(FramesUntil([this] { return host->client->CurrentLobby()->IsFull(); }));
    bool marked = false;
    host->client->SetMemberAttribute(host->client->CurrentLobby()->id, online::Attribute::Bool("HOST", true),
                                     [&marked](const online::Response&) { marked = true; });
    ASSERT_TRUE(FramesUntil([&marked] { return marked; }));
    Frames(2);
    for (Device* device : {host.get(), guest.get()})
      device->In([] {
        GameContext::SetGameMode(GameMode::RemoteVs);
        PlayOnlineDuel();
        // A short match.
        for (auto& creature : BattleGameConfigure::GetConfigureOfCurrentGameMode().creatureConfigs)
          creature.hpOffset = kHitPoints - CreatureConfigureBasic::DefaultHpTotal;
        return 0;
      });
  }

  online::InProcessService service;
  std::unique_ptr<lobby::LocalRedis> redis;
  std::unique_ptr<lobby::testing::ServerThread> server;
  std::unique_ptr<lobby::testing::ServerThread> other;
  std::unique_ptr<Device> host;
  std::unique_ptr<Device> guest;
};

TEST_P(OnlineDuelTest, TwoScriptedPlayersPlayAWholeDuelThatBothSidesSeeAlikeAndTheWinnerIsCountedOnce) {
  MeetAndPlay();
  Device& host = *this->host;
  Device& guest = *this->guest;
  int settledMoves = 0;
  int lastSettled = -1;
  double waited = 0;
  for (int frame = 0; frame < 20000 && host.DeadId() < 0; ++frame) {
    Frames(1);
    const bool settled = host.Idle() && guest.Idle() && host.Count() == guest.Count();
    if (settled && host.Count() != lastSettled) {
      // After each move has settled on both sides, they hold one match.
      ASSERT_EQ(host.SnapshotText(), guest.SnapshotText()) << "after move " << host.Count();
      lastSettled = host.Count();
      ++settledMoves;
    }
    if (!settled) {
      waited += kFrame;
      ASSERT_LT(waited, 30) << "the devices did not settle after move " << host.Count();
      continue;
    }
    waited = 0;
    if (!host.Move()) guest.Move();
  }
  Frames(100);
  ASSERT_GE(host.DeadId(), 0);
  EXPECT_EQ(host.DeadId(), guest.DeadId());
  EXPECT_GT(settledMoves, 3);
  EXPECT_EQ(host.SnapshotText(), guest.SnapshotText());

  // Each side names its own mage the player and the other side's the opponent.
  for (Device* device : {&host, &guest}) {
    const std::string lines = device->In([] {
      engine::GameObject* result = engine::World::Current().Find("Result");
      std::string joined;
      for (const char* name : {"Hit Points 1", "Hit Points 2"}) {
        engine::Transform* found = result ? result->transform()->Find(name) : nullptr;
        auto* text = found ? found->GetComponent<engine::Text>() : nullptr;
        joined += (text ? text->text() : std::string("(none)")) + "\n";
      }
      return joined;
    });
    EXPECT_NE(lines.find("Player: "), std::string::npos) << lines;
    EXPECT_NE(lines.find("Opponent: "), std::string::npos) << lines;
  }

  Device& winner = host.DeadId() == 1 ? host : guest;
  Device& loser = host.DeadId() == 1 ? guest : host;
  const auto random = online::RemoteMatchType::RandomMatch;
  EXPECT_EQ(winner.In([&] { return RemoteVsStatsAsset()->GetStatsByMatchType(random)->Wins(); }), 1);
  EXPECT_EQ(winner.In([&] { return RemoteVsStatsAsset()->GetStatsByMatchType(random)->MatchCount(); }), 1);
  EXPECT_EQ(loser.In([&] { return RemoteVsStatsAsset()->GetStatsByMatchType(random)->Wins(); }), 0);
  EXPECT_EQ(loser.In([&] { return RemoteVsStatsAsset()->GetStatsByMatchType(random)->MatchCount(); }), 1);
  EXPECT_EQ(SeasonPoints(winner), 1000);
  EXPECT_EQ(SeasonPoints(loser), 0);

  // The season's leaderboard holds the winner once.
  std::optional<std::vector<online::LeaderboardRecord>> ranked;
  winner.client->QueryLeaderboardRanks(kSeason.id, 0, [&ranked](const online::Response& r) { ranked = r.records; });
  ASSERT_TRUE(FramesUntil([&ranked] { return ranked.has_value(); }));
  const std::vector<online::LeaderboardRecord>& records = *ranked;
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].userId, winner.client->UserId());
  EXPECT_EQ(records[0].score, 1000);
}

// Each side names its opponent by the display name of the player behind it, with its wins in
// random matches and its season score as its lobby member tells them.
TEST_P(OnlineDuelTest, EachSideShowsItsOpponentsNameWinsAndSeasonScore) {
  ASSERT_TRUE(FramesUntil([this] { return host->client->HasUser() && guest->client->HasUser(); }));
  MeetAndPlay();
  for (Device* device : {host.get(), guest.get()}) {
    const std::string lobby = device->client->CurrentLobby()->id;
    device->client->SetMemberAttribute(lobby, online::Attribute::Int64("H_WIN", device == host.get() ? 3 : 9), nullptr);
    device->client->SetMemberAttribute(lobby, online::Attribute::Int64("SCORE_B", device == host.get() ? 0 : 4),
                                       nullptr);
  }
  const auto opponentLine = [](Device& device) {
    return device.In([] {
      auto* rounds = VsGameRoundController::Instance();
      for (CreatureStatus* status : engine::World::Current().FindObjectsOfType<CreatureStatus>())
        if (status->creature && status->creature->index == 1 && status->name) return status->name->text();
      return std::string(rounds ? "(no status)" : "(no match)");
    });
  };
  EXPECT_TRUE(FramesUntil([&] {
    return opponentLine(*host) == "Gus (9 random wins, season score 4)" &&
           opponentLine(*guest) == "Hana (3 random wins, season score 0)";
  })) << opponentLine(*host)
      << " / " << opponentLine(*guest);
}

// The host's and the guest's states as each settled after every move: by count, the creatures in
// id order, the skins aside.
using SettledStates = std::map<int, std::string>;
void KeepSettled(Device& device, SettledStates& states) {
  device.In([&device, &states] {
    auto* rounds = VsGameRoundController::Instance();
    auto* controller = device.Controller();
    if (!rounds || !controller) return 0;
    const int count = rounds->SettledOperationsCount();
    const MatchSaveData* settled = count < 0 ? nullptr : controller->Replayer()->SettledState(count);
    if (!settled || states.contains(count)) return 0;
    MatchSaveData match = *settled;
    std::sort(match.creatureSaveDatas.begin(), match.creatureSaveDatas.end(),
              [](const auto& a, const auto& b) { return a.id < b.id; });
    for (CreatureSaveData& creature : match.creatureSaveDatas) creature.skinId = CreatureSaveData::kNoSkinId;
    states[count] = engine::ToJson(match);
    return 0;
  });
}

int Warnings(Device& device, const std::string& part) {
  int count = 0;
  for (const std::string& text : device.logs->Texts(engine::LogType::Warning))
    count += text.find(part) != std::string::npos;
  return count;
}

// How soon a player moves once it may: at that very frame, or a second and a half later.
enum class Pace { AtOnce, Unhurried };

class OnlineDuelReplayTest : public OnlineDuelTest {
 protected:
  struct Played {
    SettledStates host;
    SettledStates guest;
    int deadId = -1;
  };
  // One whole duel of the two scripted players at the pace, or its first `moves` moves;
  // `hostile` runs after each frame.
  Played PlayWhole(Pace pace, const std::function<void(int hostCount)>& hostile = {}, int moves = 0) {
    Played played;
    MeetAndPlay();
    Device& host = *this->host;
    Device& guest = *this->guest;
    std::map<Device*, float> ableFor;
    for (int frame = 0;
         frame < 20000 && (host.DeadId() < 0 || guest.DeadId() < 0) && (moves == 0 || host.Count() < moves); ++frame) {
      Frames(1);
      KeepSettled(host, played.host);
      KeepSettled(guest, played.guest);
      if (hostile) hostile(host.Count());
      for (Device* device : {&host, &guest}) {
        const bool able = device->In([device] {
          auto* controller = device->Controller();
          Creature* pc = controller ? controller->PcCreature() : nullptr;
          auto* turns = pc ? pc->TurnBasedBehaviour() : nullptr;
          return turns && turns->CanDoOperation() && controller->IsPlayingMyRound();
        });
        ableFor[device] = able ? ableFor[device] + kFrame : 0;
        const float wait = pace == Pace::AtOnce ? 0 : 1.5f;
        if (able && ableFor[device] > wait) device->Move();
      }
    }
    for (int frame = 0; frame < (moves == 0 ? 20 : 200); ++frame) {
      Frames(1);
      KeepSettled(host, played.host);
      KeepSettled(guest, played.guest);
    }
    played.deadId = host.DeadId();
    if (moves > 0) return played;
    EXPECT_GE(played.deadId, 0) << "the duel did not end";
    EXPECT_EQ(guest.DeadId(), played.deadId);
    return played;
  }
};

// The state after each move depends on the moves alone: one match played at two paces passes
// through the same states at every move, and the two devices agree on each of them. Its first
// moves are enough: the paces parted at the twelfth move, where a vine's growth waited a second.
TEST_P(OnlineDuelReplayTest, OneMatchAtTwoPacesPassesThroughTheSameStatesOnBothDevices) {
  constexpr int kMoves = 20;
  const Played quick = PlayWhole(Pace::AtOnce, {}, kMoves);
  for (Device* device : {host.get(), guest.get()}) EXPECT_EQ(Warnings(*device, "Peer's match"), 0);
  host.reset();
  guest.reset();
  host = std::make_unique<Device>(service.Connect(), "Hana2");
  guest = std::make_unique<Device>(service.Connect(), "Gus2");
  const Played slow = PlayWhole(Pace::Unhurried, {}, kMoves);
  for (Device* device : {host.get(), guest.get()}) EXPECT_EQ(Warnings(*device, "Peer's match"), 0);

  EXPECT_GT(quick.host.size(), 10u);
  for (const Played* played : {&quick, &slow})
    for (const auto& [count, state] : played->host) {
      const auto other = played->guest.find(count);
      // The match is over with its last move, which may end it on a device before it settles.
      if (other == played->guest.end()) {
        EXPECT_EQ(count, played->host.rbegin()->first) << "the guest never settled at " << count;
        continue;
      }
      EXPECT_EQ(state, other->second) << "the devices disagree after move " << count;
    }
  // Both paces settled the same first moves, into the same states.
  int compared = 0;
  for (const auto& [count, state] : quick.host) {
    const auto other = slow.host.find(count);
    if (other == slow.host.end()) continue;
    EXPECT_EQ(state, other->second) << "the paces part after move " << count;
    ++compared;
  }
  EXPECT_GE(compared, kMoves - 2);
  EXPECT_EQ(quick.deadId, slow.deadId);
}

// A guest that publishes forged snapshots (the host at 1 hit point, then at 0) has each refused:
// the host's hit points stay as the moves leave them, and the match ends as its moves say, alike
// on both devices.
TEST_P(OnlineDuelReplayTest, AForgedSnapshotIsRefusedAndTheMatchEndsAsItsMovesSay) {
  int forged = 0;
  int lastForged = -1;
  const Played played = PlayWhole(Pace::AtOnce, [this, &forged, &lastForged](int count) {
    if (count <= lastForged || count < 1) return;
    guest->In([this, count, &forged, &lastForged] {
      const online::Lobby* lobby = guest->client->CurrentLobby();
      auto* replayer = guest->Controller() ? guest->Controller()->Replayer() : nullptr;
      const MatchSaveData* settled = replayer ? replayer->SettledState(count) : nullptr;
      if (!lobby || !settled) return 0;
      lastForged = count;
      MatchSaveData lie = *settled;
      lie.operationsCount = count + 1;
      for (CreatureSaveData& creature : lie.creatureSaveDatas)
        if (creature.id == 0) creature.hpCurrent = forged == 0 ? 1 : 0;
      guest->client->SetMemberAttribute(lobby->id, *online::MatchSaveDataToLobbyAttribute(&lie), nullptr);
      ++forged;
      return 0;
    });
  });
  EXPECT_GT(forged, 2);
  EXPECT_GE(Warnings(*host, "refused: it disagrees with the match its moves give"), 1);
  for (const auto& [count, state] : played.host) {
    const auto other = played.guest.find(count);
    if (other != played.guest.end()) {
      EXPECT_EQ(state, other->second) << "after move " << count;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Replay, OnlineDuelReplayTest, ::testing::Values(Through::InProcessService));

std::string ThroughName(const ::testing::TestParamInfo<Through>& info) {
  switch (info.param) {
    case Through::InProcessService:
      return "InProcessService";
    case Through::LobbyServer:
      return "LobbyServer";
    case Through::TwoServersOnRedis:
      return "TwoServersOnRedis";
  }
  return "Unknown";
}
INSTANTIATE_TEST_SUITE_P(Meeting, OnlineDuelTest,
                         ::testing::Values(Through::InProcessService, Through::LobbyServer, Through::TwoServersOnRedis),
                         ThroughName);

}  // namespace
}  // namespace wx
