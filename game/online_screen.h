#pragma once
// Home's online page: it signs the player in (showing how the sign-in goes and why it failed, and
// that a sign-in was lost), then offers a random match or a match by a code of nine digits (a new
// one made for the player who opens a lobby under it, typed by the one who joins), waits with a
// way to cancel, and says so once the lobby is ready to play. Each step is a page of the menu
// tree, so that the keys that go back a page go back a step; leaving the waiting step cancels the
// matchmaking, leaving the ready step leaves the lobby.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "game/scene_building.h"
#include "online/join_lobby.h"

namespace online {
class RemoteInviteCodeGenerator;
}  // namespace online

namespace wx {

class LocalizedTextDisplayer;
class TreeTransitionElement;

void RegisterOnlineScreenTexts(engine::Resources& resources);

class OnlineMenu : public engine::Behaviour {
 public:
  // Long enough that no search walks the codes.
  static constexpr std::uint32_t kCodeDigits = 9;

  engine::Ref<online::RemoteInviteCodeGenerator> inviteCodes;
  engine::Ref<TreeTransitionElement> page;
  engine::Ref<TreeTransitionElement> codePage;
  engine::Ref<TreeTransitionElement> matchingPage;
  engine::Ref<TreeTransitionElement> readyPage;
  engine::Ref<TreeTransitionElement> leaderboardPage;
  // Shown once signed in / after a failed sign-in.
  engine::Ref<engine::GameObject> choices;
  engine::Ref<engine::GameObject> signInAgain;
  // The texts that follow what happens.
  engine::Ref<LocalizedTextDisplayer> signInStatus;
  engine::Ref<LocalizedTextDisplayer> codeShown;
  engine::Ref<LocalizedTextDisplayer> codeMessage;
  engine::Ref<LocalizedTextDisplayer> matchingStatus;
  engine::Ref<LocalizedTextDisplayer> readyStatus;

  // Signs in when not signed in and no sign-in runs.
  void SignIn();
  void RandomMatch();
  // Opens a lobby under a new code / joins the lobby of the typed code (a code that is not whole
  // is refused with a message).
  void CreateWithCode();
  void JoinWithCode();
  void ClearCode();
  // From the ready lobby into the online duel.
  void Play();
  // Typed text for the code: digits up to its length; anything else is refused with a message.
  void Type(const std::string& typed);
  const std::string& Code() const { return code_; }
  // The matchmaking of the page (a fresh one after each lobby that was ready).
  online::EosJoinLobby* Matchmaking() const { return join_.get(); }
  // The last sign-in's error, and the last matchmaking's; empty when it went well.
  const std::string& SignInError() const { return signInError_; }
  const std::string& MatchingError() const { return matchingError_; }

  // Follows the steps: entering the page signs in, leaving the wait cancels it, leaving the
  // ready lobby leaves it.
  void OnPageChanged(TreeTransitionElement* changed);
  void Update() override;

 private:
  // A sign-in that the connection or the service lost: said once, back to the page.
  void FollowSignIn();
  void StartMatching(online::EosJoinLobby::LogicType logic);
  bool CodeIsWhole();
  std::size_t CodeDigits() const;
  void NewMatchmaking();
  void ShowTexts();
  std::string SignInText() const;
  std::string MatchingText() const;
  std::string ReadyText() const;

  engine::Ref<online::EosJoinLobby> join_;
  std::string code_;
  std::string codeNotice_;  // the name of the code's message; empty for none
  std::string signInError_;
  bool signInUnreachable_ = false;  // the sign-in failed for want of the service
  std::string matchingError_;
  bool loginHandled_ = false;
  bool lossShown_ = false;  // the last lost sign-in has been told
  bool backByLoss_ = false;  // the page is being gone back to for a lost sign-in
  // The lobby goes on into the duel: leaving the ready page keeps it.
  bool playing_ = false;
  bool selectChoices_ = false;  // a sign-in just succeeded: its choices take the selection
};

// The page on the canvas, below `parent` in the menu tree, with its steps below it.
TreeTransitionElement* BuildOnlinePage(SceneBuilding& scene, engine::GameObject* canvas, TreeTransitionElement* parent);

}  // namespace wx
