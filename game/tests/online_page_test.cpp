/*
 * Plays the online pages of whole games, from Home through sign-in and matchmaking to the ready
 * lobby and the duel, and checks what the player reads and which step he is on. A Game owns its
 * world and moves only when a test gives it frames, so two games can run side by side and meet
 * through the one service they both connect to, or a game can talk to a real lobby server on a
 * thread. A test usually opens the online page, presses a choice, runs frames for the answers to
 * arrive, and then reads labels, state and lobby. Helpers that look something up in a world enter
 * its scope first, because much of what they reach is found through statics.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "duel/round_controller.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/testing/log_capture.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/game_content.h"
#include "game/online_connection.h"
#include "game/online_duel_scene.h"
#include "game/online_screen.h"
#include "game/tests/game_start.h"
#include "localization/localization.h"
#include "online/in_process_service.h"
#include "online/online_services.h"
#include "online/websocket_transport.h"
#include "server/tests/lobby_test_support.h"
#include "ui/menu/tree_transition_element.h"

namespace wx {
namespace online_page_test {

using State = online::EosJoinLobby::StateType;

// One game, in a world of its own, started and gone home; its online connections go to the
// test's service when it names one.
class Game {
 public:
  // A null service leaves the connector empty, so the game keeps the connection it has on its own.
  // Otherwise the lambda keeps the bare pointer, and the service has to outlive the game.
  explicit Game(online::InProcessService* service)
      : Game(service ? OnlineConnector([service] { return service->Connect(); }) : OnlineConnector()) {}
  // Starts the game inside its own world's scope, which closes again at the end: every later call
  // has to enter it anew.
  explicit Game(OnlineConnector connector) {
    engine::WorldScope scope(world_);
    // A fixed seed makes a run repeatable. Two games in one test start from the same seed, each
    // with a generator of its own.
    world_.random().InitState(7);
    // Made before the install, so that lines logged while the game starts can be asked for too.
    logs_ = std::make_unique<engine::testing::LogCapture>();
    InstallGame(world_);
    // Set after the install and before the first scene loads, so it is in place before any page
    // can ask for a connection.
    if (connector) SetOnlineConnector(std::move(connector));
    EXPECT_TRUE(world_.scenes().LoadScene(kStartScene).ok());
    // Time for the start scene to hand over to Home, whose Menu is the first thing the tests
    // press.
    world_.RunFor(3, 0.1f);
  }
  ~Game() {
    engine::WorldScope scope(world_);
    // Dropped by hand while the scope is open; left to the member's own destruction, it would go
    // after the scope had closed.
    logs_.reset();
  }

  // One frame of this game alone. Another game's world stands still meanwhile, which matters when
  // one waits for the other.
  void Tick(float seconds = 0.1f) {
    engine::WorldScope scope(world_);
    world_.Tick(seconds);
  }
  void Run(float seconds) {
    // Whole frames until their sum reaches the time: 0.25 gives three frames, at 0, 0.1 and 0.2.
    // Rounding in the float sum can shift the count by a frame, so the times given should leave
    // some room.
    for (float t = 0; t < seconds; t += 0.1f) Tick();
  }
  // The button on the step (a page object's name), pressed.
  void Press(const std::string& step, const std::string& button) {
    engine::WorldScope scope(world_);
    engine::GameObject* found = Object(step, button);
    // A missing button fails the test but returns only from Press; the test's next lines still
    // run.
    ASSERT_NE(found, nullptr) << step << "/" << button;
    // Calls the button's handlers directly, without pointer or keys, and without asking whether
    // the button is shown: tests check Shown for that. No frame passes here, so what the press
    // starts needs ticks afterwards.
    found->GetComponent<engine::Button>()->onClick.Invoke();
  }
  // Home's Online entry, then time for the sign-in.
  void OpenOnline() {
    Press("Menu", "Online");
    Run(1);
  }
  void Type(const std::string& text) {
    engine::WorldScope scope(world_);
    world_.input().TypeText(text);
    // The frame in which the page can read the typed text, so a Label right after Type gives the
    // result.
    world_.Tick(0.1f);
  }
  // The text of a label of the step.
  std::string Label(const std::string& step, const std::string& label) {
    engine::WorldScope scope(world_);
    engine::GameObject* found = Object(step, label);
    // The text may sit on the named object or on a child of it, as with a button's caption.
    auto* text = found ? found->GetComponentInChildren<engine::Text>() : nullptr;
    // A missing label reads as, for example, "(no Code)", so a failed comparison says which one
    // was not found.
    return text ? text->text() : "(no " + label + ")";
  }
  bool Shown(const std::string& step, const std::string& object) {
    engine::WorldScope scope(world_);
    engine::GameObject* found = Object(step, object);
    // A missing object counts as not shown, and so does one under a switched-off parent: hiding
    // Choices hides its buttons.
    return found && found->activeInHierarchy();
  }
  // The step the player is on.
  bool On(const std::string& step) {
    engine::WorldScope scope(world_);
    engine::GameObject* page = world_.Find(step);
    auto* element = page ? page->GetComponent<TreeTransitionElement>() : nullptr;
    // Being active is not enough: the element must also be its own current page, so a page that
    // merely stays active around or behind another does not count.
    return element && element->Active() && element->CurrentPage() == element;
  }
  // Null while the scene has no Online Menu, as in the duel's scene or before a load is done. It
  // is looked up on each call; a pointer kept across a scene change could dangle.
  OnlineMenu* Menu() {
    engine::WorldScope scope(world_);
    engine::GameObject* menu = world_.Find("Online Menu");
    return menu ? menu->GetComponent<OnlineMenu>() : nullptr;
  }
  State Matching() {
    auto* join = Menu() ? Menu()->Matchmaking() : nullptr;
    // No menu or no matchmaking reads as Idle, so a test that wants to prove matching has ended
    // first checks that it had reached Wait.
    return join ? join->CurrentState() : State::Idle;
  }
  // The client comes from a static, so the scope decides whose lobby this is. Null means no client
  // or no lobby. The lobby belongs to the client: read it at once and do not keep it over a tick.
  const online::Lobby* Lobby() {
    engine::WorldScope scope(world_);
    auto* client = online::OnlineServicesManager::Client();
    return client ? client->CurrentLobby() : nullptr;
  }
  void DumpLogs() const {
    for (auto& l : logs_->Lines()) std::printf("%s\n", l.c_str());
  }
  bool Logged(const std::string& line) const { return logs_->Has(engine::LogType::Log, line); }
  bool Warned(const std::string& line) const { return logs_->Has(engine::LogType::Warning, line); }
  // Counts lines equal to the whole text, not lines that contain it.
  long CountLogged(const std::string& line) const {
    const auto texts = logs_->Texts(engine::LogType::Log);
    return std::count(texts.begin(), texts.end(), line);
  }
  // Runs an action in this game's scope, for statics such as the language or the event system. An
  // ASSERT inside the action leaves only the action, not the test.
  template <class F>
  void In(F action) {
    engine::WorldScope scope(world_);
    action(world_);
  }

 private:
  // Looks for the page first and then beneath it, so names such as Back can occur on several
  // pages. The name may be a path, as in "Choices/Random Match". The caller must already be in the
  // scope.
  engine::GameObject* Object(const std::string& step, const std::string& name) {
    engine::GameObject* page = world_.Find(step);
    engine::Transform* found = page ? page->transform()->Find(name) : nullptr;
    return found ? found->gameObject() : nullptr;
  }

  engine::World world_;
  std::unique_ptr<engine::testing::LogCapture> logs_;
};

// Both games' frames, in turn.
void Together(Game& a, Game& b, float seconds) {
  // Both worlds advance by the same 0.1 seconds each turn, so a request from one and its effect on
  // the other can both happen within the time given. With Run on one game alone, the other would
  // not notice anything.
  for (float t = 0; t < seconds; t += 0.1f) {
    a.Tick();
    b.Tick();
  }
}

class OnlinePageTest : public engine::testing::EngineTest {
 protected:
  // Declared in the fixture, so it outlives the games, which are locals of the tests and hold its
  // address. Each test gets a new one, and no lobby carries over.
  online::InProcessService service;
};

TEST_F(OnlinePageTest, TheGameOwnServiceSignsInAndSaysThatNobodyElseCanJoin) {
  Game game(nullptr);
  game.OpenOnline();
  EXPECT_TRUE(game.On("Online Page"));
  EXPECT_EQ(game.Label("Online Page", "Sign In Status"), "Signed in.");
  EXPECT_TRUE(game.Shown("Online Page", "Choices/Random Match"));
  EXPECT_FALSE(game.Shown("Online Page", "Sign In Again"));
  EXPECT_NE(game.Label("Online Page", "Offline Note").find("no other player can join"), std::string::npos);
  // Choices is the object that holds the page's buttons and is found by its own name, so it can
  // stand as the step here.
  game.Press("Choices", "Random Match");
  game.Run(2);
  EXPECT_TRUE(game.On("Online Matching"));
  // Nobody else can reach this game's service, so the match stays at waiting, with the note still
  // in view.
  EXPECT_EQ(game.Matching(), State::Wait);
  EXPECT_EQ(game.Label("Online Matching", "Matching Status"), "Waiting for an opponent...");
  EXPECT_TRUE(game.Shown("Online Matching", "Offline Note"));
}

// The sign-in's failures, as the player reads them, in both languages; signing in again once the
// cause is gone.
TEST_F(OnlinePageTest, SignInFailuresAreShownAndSigningInAgainWorks) {
  Game game(&service);
  // Switched off before the page opens, since opening it starts the sign-in.
  game.In([](engine::World& world) { world.platform().internetReachable = false; });
  game.OpenOnline();
  EXPECT_EQ(game.Label("Online Page", "Sign In Status"), "Internet not reachable.");
  EXPECT_FALSE(game.Shown("Online Page", "Choices"));
  ASSERT_TRUE(game.Shown("Online Page", "Sign In Again"));
  game.In([](engine::World&) { Localization::SetCurrentLanguage(LocalizationLanguageTypes::Chinese); });
  // The label takes the new language in a frame, not at the moment the language is set; the
  // failure itself stays and is only worded anew.
  game.Tick();
  EXPECT_EQ(game.Label("Online Page", "Sign In Status"), "网络不可达。");
  game.In([](engine::World&) { Localization::SetCurrentLanguage(LocalizationLanguageTypes::English); });

  // A service that never answers: the sign-in times out after 30 seconds.
  game.In([](engine::World& world) { world.platform().internetReachable = true; });
  // Far longer than the test runs, so no answer arrives in time.
  service.SetLatency(1000000);
  game.Press("Online Page", "Sign In Again");
  game.Tick();
  EXPECT_EQ(game.Label("Online Page", "Sign In Status"), "Signing in...");
  EXPECT_FALSE(game.Shown("Online Page", "Sign In Again"));
  // Together with the tick above, just past the 30 seconds.
  game.Run(30.5f);
  EXPECT_EQ(game.Label("Online Page", "Sign In Status"), "Login Time Out.");

  service.SetLatency(0);
  game.Press("Online Page", "Sign In Again");
  game.Run(1);
  EXPECT_EQ(game.Label("Online Page", "Sign In Status"), "Signed in.");
  EXPECT_TRUE(game.Shown("Online Page", "Choices"));
  game.In([](engine::World&) {
    engine::GameObject* selected = engine::EventSystem::current()->currentSelectedGameObject();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->name(), "Random Match") << "the keys go on from the first choice, not the way back";
  });
}

// A service that is not reached reads so, in each language, whichever step of the sign-in it
// failed; other failures keep their own words. Signing in again once it is back works.
TEST_F(OnlinePageTest, ASignInThatCannotReachTheServiceSaysSo) {
  Game game(&service);
  // Fails one call only, with a result that does not mean an unreachable service, so the page
  // shows the step's own words.
  service.InjectFailures(online::Operation::CreateDeviceId, 1, online::OnlineResult::UnexpectedError);
  game.OpenOnline();
  EXPECT_EQ(game.Label("Online Page", "Sign In Status"), "Sign-in failed: Failed to create Device ID");

  service.SetReachable(false);
  game.Press("Online Page", "Sign In Again");
  game.Run(1);
  // The error text is the same as for the injected failure above, yet the label will differ: the
  // page must tell an unreachable service by something other than this text.
  EXPECT_EQ(game.Menu()->SignInError(), "Failed to create Device ID");
  struct Case {
    LocalizationLanguageTypes language;
    const char* shown;
  };
  const Case cases[] = {
      {LocalizationLanguageTypes::Chinese, "登录失败：无法连接到大厅服务器。请确认服务器正在运行，然后重新登录。"},
      {LocalizationLanguageTypes::ChsTraditional,
       "登入失敗：無法連線到大廳伺服器。請確認伺服器正在執行，然後重新登入。"},
      {LocalizationLanguageTypes::English,
       "Sign-in failed: the lobby server can't be reached. Check that it is running, then sign in again."},
  };
  for (const Case& c : cases) {
    // No new sign-in between the languages: the one failure is worded again for each.
    game.In([&c](engine::World&) { Localization::SetCurrentLanguage(c.language); });
    game.Tick();
    EXPECT_EQ(game.Label("Online Page", "Sign In Status"), c.shown);
  }
  EXPECT_TRUE(game.Shown("Online Page", "Sign In Again"));

  service.SetReachable(true);
  game.Press("Online Page", "Sign In Again");
  game.Run(1);
  EXPECT_EQ(game.Label("Online Page", "Sign In Status"), "Signed in.");
}

// The same over the network, with no lobby server at the address.
TEST_F(OnlinePageTest, ASignInToALobbyServerThatIsNotThereSaysItCannotBeReached) {
  std::string closedUrl;
  {
    // A server started only to get an address and stopped at the end of the block, so that nothing
    // listens there when the game connects.
    lobby::testing::ServerThread gone;
    closedUrl = gone.Url();
  }
  Game game([closedUrl] { return online::MakeWebSocketTransport(closedUrl); });
  game.Press("Menu", "Online");
  // Real sockets take real time, which a fixed number of frames cannot promise, so the game ticks
  // until the error is there. The menu is checked first because it may not exist in the first
  // frames.
  ASSERT_TRUE(lobby::testing::RunUntil([&game] { game.Tick(); },
                                       [&game] { return game.Menu() && !game.Menu()->SignInError().empty(); }));
  // One more frame for the label to catch up with the error.
  game.Tick();
  EXPECT_EQ(game.Label("Online Page", "Sign In Status"),
            "Sign-in failed: the lobby server can't be reached. Check that it is running, then sign in again.");
}

TEST_F(OnlinePageTest, PlayFromTheReadyLobbyOpensTheOnlineDuelOnBothAndTheLeaderboardIsOneStepAway) {
  Game a(&service);
  Game b(&service);
  a.OpenOnline();
  b.OpenOnline();
  a.Press("Choices", "Leaderboard");
  a.Run(1);
  EXPECT_TRUE(a.On("Leaderboard"));
  a.Press("Leaderboard", "Back");
  a.Run(1);
  // One game goes first and has its lobby before the other searches. That makes it the owner and
  // the other the guest, which the two log lines at the end rely on.
  a.Press("Choices", "Random Match");
  a.Run(1);
  b.Press("Choices", "Random Match");
  Together(a, b, 2);
  ASSERT_TRUE(a.On("Online Ready") && b.On("Online Ready"));
  a.Press("Online Ready", "Play");
  b.Press("Online Ready", "Play");
  // Longer than the other waits: the owner initializes the match, the guest waits for that, and
  // then both load the duel's scene.
  Together(a, b, 4);
  for (Game* game : {&a, &b}) {
    bool playing = false;
    game->In([&playing](engine::World& world) {
      // The controller is looked up through a static, so it is read inside each game's scope, and
      // only once it exists.
      playing = world.scenes().GetActiveScene().name() == kOnlineDuelScene && VsGameRoundController::Instance() &&
                VsGameRoundController::Instance()->IsPlaying();
    });
    EXPECT_TRUE(playing);
  }
  EXPECT_TRUE(a.Logged("As the lobby owner, I'll initialize the new match."));
  EXPECT_TRUE(b.Logged("Match has been initialized. Guest waiting finished. Load match and Play."));
}

TEST_F(OnlinePageTest, TwoGamesOnOneServiceMeetByRandomMatchAndAreReadyToPlay) {
  Game a(&service);
  Game b(&service);
  a.OpenOnline();
  b.OpenOnline();
  a.Press("Choices", "Random Match");
  a.Run(1);
  ASSERT_EQ(a.Matching(), State::Wait);
  EXPECT_TRUE(a.Logged("CreateMyLobby: BucketId = random"));
  b.Press("Choices", "Random Match");
  Together(a, b, 2);
  for (Game* game : {&a, &b}) {
    EXPECT_EQ(game->Matching(), State::LobbyReadyToPlay);
    EXPECT_TRUE(game->On("Online Ready"));
  }
  EXPECT_EQ(a.Label("Online Ready", "Ready Status"),
            "An opponent is in your lobby: you are the host.\nPlay starts the duel.");
  // The first 35 characters end with the "t" after the colon: enough to tell the guest's wording
  // from the host's without fixing the rest of the sentence.
  EXPECT_EQ(b.Label("Online Ready", "Ready Status").substr(0, 35), "You are in your opponent's lobby: t");

  // Back from the ready lobby leaves it; the next match starts afresh.
  b.Press("Online Ready", "Back");
  // Both run, because the host has to hear that the guest left before its own label can change.
  Together(a, b, 1);
  EXPECT_TRUE(b.On("Online Page"));
  EXPECT_EQ(b.Lobby(), nullptr);
  EXPECT_EQ(b.Matching(), State::Idle);
  ASSERT_NE(a.Lobby(), nullptr);
  // The lobby outlives the guest: the host stays in it alone and on the ready page.
  EXPECT_EQ(a.Lobby()->members.size(), 1u);
  EXPECT_EQ(a.Label("Online Ready", "Ready Status"), "Your opponent has left the lobby: go back to find another.");
}

// The one who opens a lobby gets a new code of nine digits, which no search of a shorter one
// finds; the opponent types it and joins.
TEST_F(OnlinePageTest, AnOpponentTypingTheCodeMadeForTheLobbyJoinsIt) {
  Game a(&service);
  Game b(&service);
  a.OpenOnline();
  b.OpenOnline();
  for (Game* game : {&a, &b}) {
    game->Press("Choices", "Match By Code");
    game->Run(0.5f);
  }
  a.Press("Online Code", "Create With Code");
  a.Run(1);
  ASSERT_EQ(a.Matching(), State::Wait);
  // Copied from the matchmaking, the one place where the test can learn the code; the other game
  // knows it only by typing.
  const std::string code = a.Menu()->Matchmaking()->CustomizedLobbyBucketId();
  ASSERT_EQ(code.size(), 9u);
  EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_TRUE(a.Logged("CreateMyLobby: BucketId = " + code));
  EXPECT_EQ(a.Label("Online Matching", "Matching Status"),
            "Your code is " + code + ": tell it to your opponent, who joins with it. Waiting...");
  // The one who opened the lobby waits without limit.
  a.Run(30);
  EXPECT_EQ(a.Matching(), State::Wait);
  // Typed only now, after the long wait, so the join also shows that the lobby was still open.
  b.Type(code);
  EXPECT_EQ(b.Label("Online Code", "Code"), "Code: " + code);
  b.Press("Online Code", "Join With Code");
  Together(a, b, 2);
  EXPECT_TRUE(a.On("Online Ready"));
  EXPECT_TRUE(b.On("Online Ready"));
  ASSERT_NE(b.Lobby(), nullptr);
  // The code is the lobby's bucket id, and that is what the search by code matches.
  EXPECT_EQ(b.Lobby()->bucketId, code);
  EXPECT_EQ(b.Lobby()->permission, online::LobbyPermission::InviteOnly);
}

TEST_F(OnlinePageTest, AWrongCodeWaitsAndSearchesAgainAndCancelLeavesTheWait) {
  Game a(&service);
  Game b(&service);
  a.OpenOnline();
  b.OpenOnline();
  a.Press("Choices", "Match By Code");
  a.Run(0.5f);
  a.Press("Online Code", "Create With Code");
  b.Press("Choices", "Match By Code");
  b.Run(0.5f);
  // The code made for the lobby might by chance be 000000001; then 000000002 is typed, so the
  // typed code is wrong in every run.
  const std::string wrong =
      a.Menu()->Matchmaking()->CustomizedLobbyBucketId() == "000000001" ? "000000002" : "000000001";
  b.Type(wrong);
  b.Press("Online Code", "Join With Code");
  Together(a, b, 1);
  EXPECT_EQ(b.Matching(), State::Wait);
  EXPECT_EQ(b.Label("Online Matching", "Matching Status"),
            "No lobby has the code " + wrong + " yet: looking again in a moment...");
  Together(a, b, 5);
  // Two in about six seconds: the first search and one repeat. A change to the pause between
  // searches can change this count.
  EXPECT_EQ(b.CountLogged("No valid customized lobby to join. Wait."), 2);

  // Cancel goes back to the code, out of matchmaking; the waiting lobby is left.
  b.Press("Online Matching", "Cancel");
  a.Press("Online Matching", "Cancel");
  Together(a, b, 1);
  for (Game* game : {&a, &b}) {
    EXPECT_TRUE(game->On("Online Code"));
    EXPECT_EQ(game->Matching(), State::Idle);
    EXPECT_EQ(game->Lobby(), nullptr);
  }
  // A lobby goes once its last member has left it, so the service is empty again.
  EXPECT_EQ(service.LobbyCount(), 0u);
}

// A sign-in lost while matching (the connection, or a service that forgot it) ends the matching
// and the lobby, says so on the page and offers to sign in again, which works.
struct LossCase {
  // Ends the test's name, so it may hold only letters, digits and underscores and must differ from
  // the other cases' names.
  const char* name;
  // Acts on the service behind the game's back; the game finds out by itself.
  std::function<void(online::InProcessService&)> lose;
  const char* told;
};
class SignInLossPageTest : public OnlinePageTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(SignInLossPageTest, ALostSignInEndsTheMatchingAndTheLobbyAndSigningInAgainWorks) {
  Game game(&service);
  game.OpenOnline();
  game.Press("Choices", "Random Match");
  game.Run(1);
  ASSERT_EQ(game.Matching(), State::Wait);
  // Checked before the loss, so that the null afterwards shows a lobby that ended and not one that
  // never was.
  ASSERT_NE(game.Lobby(), nullptr);
  GetParam().lose(service);
  game.Run(11);  // past the wait: the next search meets the loss
  EXPECT_TRUE(game.On("Online Page"));
  EXPECT_EQ(game.Matching(), State::Idle);
  EXPECT_EQ(game.Lobby(), nullptr);
  EXPECT_EQ(game.Label("Online Page", "Sign In Status"), GetParam().told);
  EXPECT_FALSE(game.Shown("Online Page", "Choices"));
  ASSERT_TRUE(game.Shown("Online Page", "Sign In Again"));

  game.Press("Online Page", "Sign In Again");
  game.Run(1);
  EXPECT_EQ(game.Label("Online Page", "Sign In Status"), "Signed in.");
  game.Press("Choices", "Random Match");
  game.Run(1);
  EXPECT_EQ(game.Matching(), State::Wait);
}
// Both cases restart the service. With its data kept, the player reads of a lost connection; with
// Restart(false) the service has forgotten him, and he reads that instead.
INSTANTIATE_TEST_SUITE_P(
    Losses, SignInLossPageTest,
    ::testing::Values(LossCase{"ServiceRestarts", [](online::InProcessService& s) { s.Restart(); },
                               "The connection to the online service was lost: sign in again."},
                      LossCase{
                          "StoreLostItsData", [](online::InProcessService& s) { s.Restart(false); },
                          "The online service no longer knows your sign-in (it may have restarted): sign in again."}),
    [](const auto& info) { return std::string(info.param.name); });

// Over the network: a lobby server stopped while the player waits in a lobby ends the sign-in and
// the lobby at once; the connection comes back by itself when the server does, and signing in
// again works.
TEST_F(OnlinePageTest, AStoppedLobbyServerEndsTheSignInAndTheGameSignsInAgainOnceItIsBack) {
  auto server = std::make_unique<lobby::testing::ServerThread>();
  const std::string url = server->Url();
  lobby::ServerOptions again;
  // The port is kept so that the second server comes up at the address the game already holds.
  again.port = server->server().Port();
  Game game([url] {
    return online::MakeWebSocketTransport(url, {std::chrono::milliseconds(50), std::chrono::milliseconds(200)});
  });
  // Ticks the game until the condition holds, since a real server answers in its own time. The
  // condition is tried over and over and should only read.
  const auto until = [&game](const std::function<bool()>& done) {
    return lobby::testing::RunUntil([&game] { game.Tick(); }, done);
  };
  game.Press("Menu", "Online");
  ASSERT_TRUE(until([&game] { return game.Label("Online Page", "Sign In Status") == "Signed in."; }));
  game.Press("Choices", "Random Match");
  ASSERT_TRUE(until([&game] { return game.Matching() == State::Wait; }));

  // Destroying the thread object stops the server while the game still waits in its lobby.
  server.reset();
  ASSERT_TRUE(until([&game] { return game.On("Online Page"); }));
  // The page may be reached a frame before its label and buttons are up to date.
  game.Tick();
  EXPECT_EQ(game.Lobby(), nullptr);
  EXPECT_EQ(game.Matching(), State::Idle);
  EXPECT_EQ(game.Label("Online Page", "Sign In Status"),
            "The connection to the online service was lost: sign in again.");
  EXPECT_TRUE(game.Shown("Online Page", "Sign In Again"));

  server = std::make_unique<lobby::testing::ServerThread>(again);
  // The connection comes back by itself.
  EXPECT_TRUE(until([&game] { return game.Warned("Online service connection is back."); }));
  // The connection returning does not sign the player in: he still has to press the button, and
  // pressing it before the warning could meet a connection that is still down.
  game.Press("Online Page", "Sign In Again");
  ASSERT_TRUE(until([&game] { return game.Label("Online Page", "Sign In Status") == "Signed in."; }));
  game.Press("Choices", "Random Match");
  EXPECT_TRUE(until([&game] { return game.Matching() == State::Wait; }));
}

// What the typed code takes: nine digits, nothing else, and nothing short.
TEST_F(OnlinePageTest, TheTypedCodeTakesNineDigitsAndRefusesAnythingElse) {
  Game game(&service);
  game.OpenOnline();
  game.Press("Choices", "Match By Code");
  game.Run(0.5f);
  struct Case {
    const char* typed;
    const char* code;
    const char* message;
  };
  // The cases run in order on one page, each adding to the code left by the one before. The last
  // holds five digits for four free places: after 04217 the spaces are skipped, 8, 8, 6 and 5 fill
  // the code, and the 3 is refused with the message. An accepted digit clears an earlier message,
  // as "17" does after "x".
  const Case cases[] = {
      {"042", "Code: 042______", ""},
      {"x", "Code: 042______", "Only digits: a code is nine digits from 0 to 9."},
      {"17", "Code: 04217____", ""},
      {"88 6 5 3", "Code: 042178865", "The code has its nine digits: Clear to type another."},
  };
  for (const Case& c : cases) {
    game.Type(c.typed);
    EXPECT_EQ(game.Label("Online Code", "Code"), c.code) << c.typed;
    EXPECT_EQ(game.Label("Online Code", "Code Message"), c.message) << c.typed;
  }
  game.Press("Online Code", "Clear Code");
  game.Type("12");
  // With two digits the press is refused on the spot: no search starts and the page stays.
  game.Press("Online Code", "Join With Code");
  game.Tick();
  EXPECT_TRUE(game.On("Online Code"));
  EXPECT_EQ(game.Matching(), State::Idle);
  EXPECT_EQ(game.Label("Online Code", "Code Message"), "Type all nine digits of the code first.");
}

}  // namespace online_page_test
}  // namespace wx
