#pragma once
// The online match tests' device: the duel tests' two creatures with their boards under a round
// controller, this device's online client signed in through the world's services manager, and the
// other peer as a bare client of the same in-process service, scripted by the test.
#include <memory>
#include <string>

#include "duel/creature_operation.h"
#include "duel/saves/match_save_data.h"
#include "duel/tests/match_test.h"
#include "engine/testing/log_capture.h"
#include "online/in_process_service.h"
#include "online/lobby_attributes.h"
#include "online/match/remote_match_controller.h"
#include "online/match/remote_match_replayer.h"
#include "online/online_client.h"
#include "online/online_services.h"

namespace online::match_test {

class OnlineMatchTest : public wx::duel_test::MatchTest {
 protected:
  OnlineMatchTest() {
    auto* services = Make("Online")->AddComponent<OnlineServicesManager>();
    services->SetClient(std::make_unique<OnlineClient>(service.Connect(), "device-me"));
    me = services->client();
    rounds = MakeRoundController();
    SignIn(*me, "Ann");
    SignIn(peer, "Peer");
  }

  void Pump(int frames = 1, float seconds = 1.f / 60.f) {
    for (int i = 0; i < frames; ++i) {
      Tick(seconds);
      peer.Tick();
    }
  }

  void SignIn(OnlineClient& client, const std::string& name) {
    std::string token;
    client.CreateDeviceId("PC", nullptr);
    client.Login(name, [&token](const Response& r) { token = r.continuanceToken; });
    Pump(3);
    client.CreateUser(token, nullptr);
    Pump(3);
  }

  // Both in one random lobby, its owner marked as the host.
  void Meet(bool localHosts) {
    OnlineClient& owner = localHosts ? *me : peer;
    OnlineClient& joiner = localHosts ? peer : *me;
    owner.CreateLobby("random", 2, LobbyPermission::PublicAdvertised, nullptr);
    Pump(3);
    std::string id = owner.CurrentLobby()->id;
    joiner.SearchLobbies("random", 10, nullptr);
    Pump(3);
    joiner.JoinLobby(id, nullptr);
    Pump(3);
    owner.SetMemberAttribute(id, Attribute::Bool("HOST", true), nullptr);
    for (OnlineClient* client : {me, &peer})
      client->SetMemberAttribute(id, Attribute::Int64("H_WIN", client == me ? 4 : 9), nullptr);
    Pump(3);
  }

  // The controller and its replayer (off until the controller turns it on), on one object.
  void AddController() {
    engine::GameObject* object = Make("Remote Match");
    object->SetActive(false);
    controller = object->AddComponent<EosRemoteMatchController>();
    replayer = object->AddComponent<RemoteMatchReplayer>();
    replayer->SetEnabled(false);
    object->SetActive(true);
  }

  void PeerWrites(const Attribute& attribute) {
    peer.SetMemberAttribute(peer.CurrentLobby()->id, attribute, nullptr);
    Pump(3);
  }

  // The scene's snapshot now, as text.
  static std::string SceneText() {
    wx::MatchSaveData match;
    match.Save();
    return engine::ToJson(match);
  }

  bool Logged(const std::string& text) { return logs().Has(engine::LogType::Log, text); }

  InProcessService service;
  OnlineClient peer{service.Connect(), "device-peer"};
  OnlineClient* me = nullptr;
  wx::VsGameRoundController* rounds = nullptr;
  EosRemoteMatchController* controller = nullptr;
  RemoteMatchReplayer* replayer = nullptr;
};

}  // namespace online::match_test
