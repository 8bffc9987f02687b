/*
 * Builds the online pages of the menu and drives them all from one OnlineMenu component. Buttons
 * call its actions, page changes arrive through OnPageChanged, and Update polls the sign-in, the
 * typed keys and the matchmaking state before it rewrites the status texts. The component in join_
 * takes a lobby from search to ready, and NewMatchmaking replaces it after a lost sign-in or once
 * a ready lobby is left. Errors and notices are kept as names or raw messages and put into the
 * current language only when shown.
 */
#include "game/online_screen.h"

#include <span>
#include <string_view>
#include <utility>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/leaderboard_screen.h"
#include "game/menu_scenes.h"
#include "game/online_connection.h"
#include "game/online_duel_scene.h"
#include "localization/localization.h"
#include "localization/localization_text_asset.h"
#include "localization/localized_text_displayer.h"
#include "online/login_manager.h"
#include "online/match/remote_vs_stats.h"
#include "online/online_services.h"
#include "ui/menu/tree_transition_element.h"
#include "ui/selection/keep_child_selectables_selected.h"

namespace wx {

namespace {

using online::EosJoinLobby;
using State = EosJoinLobby::StateType;
using Logic = EosJoinLobby::LogicType;

// Registration and lookups both pass this folder; if the two differed, no name would find its
// text.
constexpr const char* kOnlineTextsFolder = "Texts/Online/";

// A row is a name, the English text, the simplified Chinese one and, in some rows, a traditional
// Chinese one. Shown fills {0} with its argument. The names are also stored as state in
// signInError_, matchingError_ and codeNotice_, so renaming a row means changing the code that
// assigns its name.
constexpr SceneText kOnlineTexts[] = {
    {"title", "Online", "在线对战"},
    {"signing_in", "Signing in...", "正在登录……"},
    {"signed_in", "Signed in.", "已登录。"},
    {"not_signed_in", "Not signed in.", "未登录。"},
    {"sign_in_again", "Sign in again", "重新登录"},
    {"sign_in_failed", "Sign-in failed: {0}", "登录失败：{0}"},
    {"server_unreachable",
     "Sign-in failed: the lobby server can't be reached. Check that it is running, then sign in again.",
     "登录失败：无法连接到大厅服务器。请确认服务器正在运行，然后重新登录。",
     "登入失敗：無法連線到大廳伺服器。請確認伺服器正在執行，然後重新登入。"},
    {"random_match", "Random match", "随机匹配"},
    {"match_by_code", "Match by code", "邀请码匹配"},
    {"back", "Back", "返回"},
    {"in_process",
     "Offline: this game runs its own online service, where no other player can join. "
     "Start it with --online ws://HOST:PORT to meet players.",
     "离线：本游戏在自身进程中运行在线服务，其他玩家无法加入。用 --online ws://主机:端口 启动以与玩家相遇。"},
    {"code_title", "Match by code", "邀请码匹配"},
    {"code_hint", "Open a lobby with a new code for your opponent, or type the nine digits of theirs.",
     "创建房间并把新的邀请码告诉对手，或输入对手的九位邀请码。",
     "建立房間並把新的邀請碼告訴對手，或輸入對手的九位邀請碼。"},
    {"code_shown", "Code: {0}", "邀请码：{0}"},
    {"code_digits_only", "Only digits: a code is nine digits from 0 to 9.", "只能输入数字：邀请码为九位0到9的数字。",
     "只能輸入數字：邀請碼為九位0到9的數字。"},
    {"code_full", "The code has its nine digits: Clear to type another.", "邀请码已满九位：清除后可重新输入。",
     "邀請碼已滿九位：清除後可重新輸入。"},
    {"code_short", "Type all nine digits of the code first.", "请先输入完整的九位邀请码。",
     "請先輸入完整的九位邀請碼。"},
    {"create_with_code", "Open a lobby with a new code", "用新的邀请码创建房间", "用新的邀請碼建立房間"},
    {"join_with_code", "Join the lobby of the typed code", "加入所输入邀请码的房间", "加入所輸入邀請碼的房間"},
    {"clear_code", "Clear", "清除"},
    {"matching_title", "Matching", "匹配中"},
    {"searching", "Looking for an opponent's lobby...", "正在寻找对手的房间……"},
    {"searching_code", "Looking for the lobby of code {0}...", "正在寻找邀请码{0}的房间……"},
    {"creating", "Opening a lobby...", "正在创建房间……"},
    {"waiting", "Waiting for an opponent...", "正在等待对手……"},
    {"waiting_code", "Your code is {0}: tell it to your opponent, who joins with it. Waiting...",
     "你的邀请码是{0}：告诉对手，对手用它加入。正在等待……", "你的邀請碼是{0}：告訴對手，對手用它加入。正在等待……"},
    {"waiting_code_join", "No lobby has the code {0} yet: looking again in a moment...",
     "还没有邀请码为{0}的房间：稍后再找……"},
    {"joining", "Joining an opponent's lobby...", "正在加入对手的房间……"},
    {"preparing", "Opponent found: getting the lobby ready...", "已找到对手：正在准备房间……"},
    {"stopped", "Matching stopped: {0}", "匹配已停止：{0}"},
    {"connection_lost", "The connection to the online service was lost: sign in again.",
     "与在线服务的连接已断开：请重新登录。", "與線上服務的連線已中斷：請重新登入。"},
    {"sign_in_expired", "The online service no longer knows your sign-in (it may have restarted): sign in again.",
     "在线服务已不再识别你的登录（可能已重启）：请重新登录。",
     "線上服務已不再識別你的登入（可能已重新啟動）：請重新登入。"},
    {"cancel", "Cancel", "取消"},
    {"ready_title", "Ready to play", "准备就绪"},
    {"ready_host", "An opponent is in your lobby: you are the host.", "对手已进入你的房间：你是房主。"},
    {"ready_guest", "You are in your opponent's lobby: the opponent is the host.", "你已进入对手的房间：对手是房主。"},
    {"opponent_left", "Your opponent has left the lobby: go back to find another.",
     "对手已离开房间：返回后可寻找新的对手。"},
    {"ready_play", "Play starts the duel.", "按“开始”进入对战。"},
    {"play", "Play", "开始"},
    {"leaderboard", "Leaderboard", "排行榜"},
    // The service's own messages, as the player reads them.
    {"Internet not reachable.", "Internet not reachable.", "网络不可达。"},
    {"Login Time Out.", "Login Time Out.", "登录超时。"},
    {"User is not logged in.", "User is not logged in.", "用户未登录。"},
};

// The text in the current language, filled with the arguments; a name without a text (a message
// of the service the page has no translation of) reads as itself.
template <class... A>
std::string Shown(const std::string& name, const A&... args) {
  return FilledSceneText(kOnlineTextsFolder, name, name, args...);
}

// For labels written once while building: it wraps the looked-up text itself, where Shown gives a
// finished string in the current language.
LocalizedText OnlineText(const char* name) { return LocalizedText(SceneTextOf(kOnlineTextsFolder, name)); }

// A label whose text the menu writes as things happen; wide enough for a sentence.
LocalizedTextDisplayer* MakeStatus(SceneBuilding& scene, const std::string& name, engine::GameObject* parent, float y) {
  engine::GameObject* label = scene.MakeLabel(name, parent, {0, y}, LocalizedText());
  label->GetComponent<engine::RectTransform>()->SetSizeDelta({760, 60});
  return label->GetComponent<LocalizedTextDisplayer>();
}

// What the game's own service means for the player, under the step's status.
void MakeOfflineNote(SceneBuilding& scene, engine::GameObject* parent) {
  LocalizedTextDisplayer* note = MakeStatus(scene, "Offline Note", parent, 120);
  note->GetComponent<engine::RectTransform>()->SetSizeDelta({760, 120});
  note->SetText(OnlineText("in_process"));
}

// A null displayer is skipped, so ShowTexts can pass on the menu's references without testing each
// one.
void Show(LocalizedTextDisplayer* displayer, std::string text) {
  if (displayer) displayer->SetText(LocalizedText(std::move(text)));
}

// A step of the online page: a page of the tree with its title, its keys kept inside it.
engine::GameObject* MakeStep(SceneBuilding& scene, engine::GameObject* canvas, const std::string& name,
                             const char* title) {
  // This makes only the rectangle and its title. The step joins the tree in MakeStepPage, which
  // runs after the step's buttons exist because it takes the one to select first.
  engine::GameObject* screen = scene.MakeRect(name, canvas, {0, 0}, {800, 800});
  scene.MakeLabel("Title", screen, {0, 300}, OnlineText(title));
  screen->AddComponent<KeepChildSelectablesSelected>();
  return screen;
}

// Makes the step a page below `parent`, with its way back at the bottom (named and labelled as
// given); the page selects `first` when it comes in, else the way back.
TreeTransitionElement* MakeStepPage(SceneBuilding& scene, engine::GameObject* screen, TreeTransitionElement* parent,
                                    engine::GameObject* first, const char* backName = "Back",
                                    const char* backText = "back") {
  engine::Button* back = scene.MakeButton(backName, screen, {0, -300}, {600, 60}, OnlineText(backText));
  TreeTransitionElement* page = MakeMenuPage(screen, parent);
  // "Back" here names the page's action, not the button: the waiting step calls its button
  // "Cancel", yet a click still goes back, and OnPageChanged turns that into a cancelled search.
  back->onClick.AddBinding(page, "Back");
  page->gotoSelected = first ? first : back->gameObject();
  return page;
}

// The listener keeps a Ref and tests it on the click, so a button that outlives the menu does
// nothing. The action receives the menu as its argument, which lets callers pass lambdas without
// captures.
template <class F>
engine::Button* MakeAction(SceneBuilding& scene, engine::GameObject* parent, const std::string& name, float y,
                           const char* text, OnlineMenu* menu, F action) {
  engine::Button* button = scene.MakeButton(name, parent, {0, y}, {600, 60}, OnlineText(text));
  button->onClick.AddListener(
      [menu = engine::Ref<OnlineMenu>(menu), action] {
        if (menu) action(*menu);
      },
      button);
  return button;
}

}  // namespace

void RegisterOnlineScreenTexts(engine::Resources& resources) {
  RegisterSceneTexts(resources, kOnlineTextsFolder, kOnlineTexts);
}

// Swaps in a fresh matchmaking component and wires it up. The old one is destroyed, so a pointer
// taken from Matchmaking() must not be kept across this call, and a code set on the old component
// has to be set again.
void OnlineMenu::NewMatchmaking() {
  if (join_) engine::Destroy(join_.get());
  // After the services, whose client the matchmaking listens to from its start.
  OnlineServicesObject();
  join_ = gameObject()->AddComponent<EosJoinLobby>();
  // What the lobby tells the opponent of this player: its wins and its season's big score.
  ConnectJoinLobby(join_.get());
  // The handler only records the message; MatchingText shows it once the state is Idle. The test
  // looks at the end of the message, so whatever text stands before the NoConnection name, the
  // player reads the connection_lost row.
  join_->onErrorMessage.Add(
      [this](std::string message) {
        // A connection refused or dropped answers every call so.
        if (message.ends_with(online::ResultName(online::OnlineResult::NoConnection))) message = "connection_lost";
        matchingError_ = std::move(message);
      },
      this);
}

// Polled at the start of each Update. lossShown_ makes one loss act once: the first frame to see
// it sets the error and replaces the matchmaking, and later frames return early. It is cleared
// when the client reports Success again, so that a second loss is told too.
void OnlineMenu::FollowSignIn() {
  const auto* client = online::OnlineServicesManager::Client();
  // Without a client there is no sign-in to lose, so that counts as Success.
  const online::OnlineResult lost = client ? client->SignInLost() : online::OnlineResult::Success;
  if (lost == online::OnlineResult::Success) {
    lossShown_ = false;
    return;
  }
  if (lossShown_) return;
  // The sign-in has gone, and the lobby with it: the page says so and offers to sign in again.
  lossShown_ = true;
  signInError_ = lost == online::OnlineResult::InvalidAuth ? "sign_in_expired" : "connection_lost";
  // SignInText tests this flag before the error, so a value left from an earlier failed sign-in
  // would hide the message just set.
  signInUnreachable_ = false;
  matchingError_.clear();
  // The matchmaking belonged to the lost sign-in, so it is cancelled before its component is
  // replaced.
  if (join_) {
    join_->Cancel();
    NewMatchmaking();
  }
  for (TreeTransitionElement* step : {codePage.get(), matchingPage.get(), readyPage.get(), leaderboardPage.get()})
    if (step && step->Active() && page) {
      // Set before Goto, since the page's ActiveChanged may arrive within that call. OnPageChanged
      // reads the flag and skips the sign-in it would otherwise start on entering the page.
      backByLoss_ = true;
      page->Goto();
      break;
    }
}

// The outcome comes later through LoginCompleted, not from this call. Both entering the page and
// the Sign In Again button lead here, so a call during a login or with a user present has to be
// harmless.
void OnlineMenu::SignIn() {
  OnlineServicesObject();
  auto* login = online::EosLoginManager::Instance();
  if (!login || login->IsDoingLogin() || online::EosLoginManager::HasProductUser()) return;
  // The listener is added once for the menu's life; adding it on each attempt would handle one
  // result several times.
  if (!loginHandled_) {
    loginHandled_ = true;
    login->LoginCompleted.Add(
        [this](bool success, std::string error) {
          signInError_ = success ? std::string() : std::move(error);
          // Whatever step of the sign-in failed, a service that was never reached is the cause.
          const auto* client = online::OnlineServicesManager::Client();
          signInUnreachable_ = !success && client && client->Unreachable();
          // Selected once the choices are shown (they are switched on in Update).
          selectChoices_ = success;
        },
        this);
  }
  // Cleared before Login rather than after it: if the login fails within the call, clearing
  // afterwards would wipe the new error.
  signInError_.clear();
  login->Login();
}

// The common end of the three ways into matchmaking. For the two ways by code, the caller must
// already have set the code on join_.
void OnlineMenu::StartMatching(Logic logic) {
  if (!join_) NewMatchmaking();
  matchingError_.clear();
  // Chosen before the start, because JoinRandomLobby takes no argument and is called for all three
  // logics, not just the random one.
  join_->currentLogicType = logic;
  join_->JoinRandomLobby();
  // Going back from the wait goes back to where it began.
  matchingPage->SetParent(logic == Logic::JoinRandom ? page.get() : codePage.get());
  matchingPage->Goto();
}

void OnlineMenu::RandomMatch() { StartMatching(Logic::JoinRandom); }

// Besides testing the length, a refusal leaves the code_short notice for ShowTexts. Type stops at
// CodeDigits(), so a code that fails here is too short, such as eight digits of nine.
bool OnlineMenu::CodeIsWhole() {
  if (code_.size() == CodeDigits()) return true;
  codeNotice_ = "code_short";
  return false;
}

// Typed and generated codes share the generator's length; kCodeDigits serves when there is no
// generator.
std::size_t OnlineMenu::CodeDigits() const { return inviteCodes ? inviteCodes->digitsCount : kCodeDigits; }

void OnlineMenu::CreateWithCode() {
  // The code is made here, long enough that no search walks it; the creator never types one.
  if (!inviteCodes) return;
  inviteCodes->Generate();
  // StartMatching makes the same test, but the code is stored on join_ in the next line, so the
  // component must exist by now.
  if (!join_) NewMatchmaking();
  join_->SetCustomizedLobbyBucketId(inviteCodes->InviteCode());
  codeNotice_.clear();
  StartMatching(Logic::CreateCustomized);
}

void OnlineMenu::JoinWithCode() {
  if (!CodeIsWhole()) return;
  if (!join_) NewMatchmaking();
  // The code stays text from typing to lobby, so leading zeros count: "000000012" is a whole code.
  join_->SetCustomizedLobbyBucketId(code_);
  StartMatching(Logic::JoinCustomized);
}

void OnlineMenu::ClearCode() {
  code_.clear();
  codeNotice_.clear();
}

// Characters are judged one by one, so the notice left standing comes from the last one that is
// not white space. With eight digits held, "7x" adds the 7 and ends on code_digits_only, while
// "x7" ends with nine digits and no notice.
void OnlineMenu::Type(const std::string& typed) {
  for (char c : typed) {
    // White space passes without a notice, so "123 456 789" gives nine digits and an Enter meant
    // for a button is not called a wrong character.
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c < '0' || c > '9') {
      codeNotice_ = "code_digits_only";
    } else if (code_.size() >= CodeDigits()) {
      codeNotice_ = "code_full";
    } else {
      code_ += c;
      codeNotice_.clear();
    }
  }
}

// Called both when a page comes in and when it goes out, so each branch tests Active() as well as
// which page changed. The exchange in the first branch is reached only on entering the main page;
// it uses up backByLoss_, and the next entry signs in as usual.
void OnlineMenu::OnPageChanged(TreeTransitionElement* changed) {
  // Back on the page after a lost sign-in, the player chooses to sign in again.
  if (changed == page.get() && page->Active() && !std::exchange(backByLoss_, false)) SignIn();
  // An Idle matchmaking has nothing to cancel. A ready lobby is spared because Update leaves this
  // page for the ready one at that point, and a cancel would drop the opponent just found.
  if (changed == matchingPage.get() && !matchingPage->Active() && join_) {
    const State state = join_->CurrentState();
    if (state != State::Idle && state != State::LobbyReadyToPlay) join_->Cancel();
  }
  if (changed == readyPage.get() && !readyPage->Active() && !playing_) {
    // Back from the ready lobby instead of playing: the lobby is left, and matchmaking starts anew.
    auto* client = online::OnlineServicesManager::Client();
    // There may be no lobby by now, and then there is nothing to leave. The null callback means
    // that the result is not waited for.
    if (const online::Lobby* lobby = client ? client->CurrentLobby() : nullptr) client->LeaveLobby(lobby->id, nullptr);
    NewMatchmaking();
  }
}

// playing_ is set before the duel starts, since that may hide the ready page, and OnPageChanged
// would then leave the lobby the duel needs. It also makes a second click do nothing.
void OnlineMenu::Play() {
  if (playing_) return;
  playing_ = true;
  PlayOnlineDuel();
}

// The order matters: a lost sign-in is handled before any lobby state is read, and the texts come
// last so that they show what this frame changed.
void OnlineMenu::Update() {
  FollowSignIn();
  if (codePage && codePage->Active()) Type(world().input().inputString());
  if (matchingPage && matchingPage->Active() && join_ && join_->CurrentState() == State::LobbyReadyToPlay)
    readyPage->Goto();
  const bool signedIn = online::EosLoginManager::HasProductUser();
  if (choices) choices->SetActive(signedIn);
  const auto* login = online::EosLoginManager::Instance();
  // This button and the Leaderboard button among the choices sit at the same height, -170, so they
  // must not show together. While a login runs, both are hidden.
  if (signInAgain) signInAgain->SetActive(!signedIn && !(login && login->IsDoingLogin()));
  // The button to select lies inside the choices, so this waits until they have been switched on
  // above. The flag is dropped even if another page is showing, so that no selection is made
  // behind it later.
  if (selectChoices_ && signedIn) {
    selectChoices_ = false;
    if (page && page->Active()) page->SelectGotoSelected();
  }
  ShowTexts();
}

// The first test that holds decides. An error that names a row, such as "Login Time Out.", is
// shown as that row; one without a row, say "abc", becomes "Sign-in failed: abc".
std::string OnlineMenu::SignInText() const {
  if (online::EosLoginManager::HasProductUser()) return Shown("signed_in");
  const auto* login = online::EosLoginManager::Instance();
  if (login && login->IsDoingLogin()) return Shown("signing_in");
  if (signInError_.empty()) return Shown("not_signed_in");
  if (signInUnreachable_) return Shown("server_unreachable");
  if (SceneTextOf(kOnlineTextsFolder, signInError_)) return Shown(signInError_);
  return Shown("sign_in_failed", signInError_);
}

std::string OnlineMenu::MatchingText() const {
  if (!join_) return {};
  const std::string& code = join_->CustomizedLobbyBucketId();
  const Logic logic = join_->CurrentLogicType();
  switch (join_->CurrentState()) {
    case State::Idle:
      // Idle covers both a matchmaking that has not started and one that failed; only a recorded
      // error tells them apart.
      if (matchingError_.empty()) return {};
      return SceneTextOf(kOnlineTextsFolder, matchingError_) ? Shown(matchingError_) : Shown("stopped", matchingError_);
    case State::Search:
      return logic == Logic::JoinRandom ? Shown("searching") : Shown("searching_code", code);
    case State::CreateLobby:
      return Shown("creating");
    case State::Wait:
      // Wait means two things here: the player who opened a lobby waits for someone to enter it,
      // while the one who typed a code waits for the next search.
      if (logic == Logic::CreateCustomized) return Shown("waiting_code", code);
      if (logic == Logic::JoinCustomized) return Shown("waiting_code_join", code);
      return Shown("waiting");
    case State::LeaveToJoinTarget:
    case State::JoinTargetLobby:
      return Shown("joining");
    // The ready state needs no text of its own, because Update leaves the waiting page as soon as
    // it sees that state.
    case State::PrepareLobbyToPlay:
    case State::LobbyReadyToPlay:
      return Shown("preparing");
  }
  return {};
}

// The lobby is read anew on each Update while the page shows, so an opponent's leaving appears
// without an event. Fewer than two members means that the player is alone.
std::string OnlineMenu::ReadyText() const {
  auto* client = online::OnlineServicesManager::Client();
  const online::Lobby* lobby = client ? client->CurrentLobby() : nullptr;
  if (!lobby || lobby->members.size() < 2) return Shown("opponent_left");
  const bool host = lobby->ownerId == client->UserId();
  return Shown(host ? "ready_host" : "ready_guest") + "\n" + Shown("ready_play");
}

void OnlineMenu::ShowTexts() {
  Show(signInStatus.get(), SignInText());
  // Open places are shown as underscores: "1234" reads as "1234_____" with nine digits.
  std::string shownCode = code_;
  while (shownCode.size() < CodeDigits()) shownCode += '_';
  Show(codeShown.get(), Shown("code_shown", shownCode));
  // An empty notice still writes an empty text, which removes the previous message.
  Show(codeMessage.get(), codeNotice_.empty() ? std::string() : Shown(codeNotice_));
  Show(matchingStatus.get(), MatchingText());
  // Away from the ready page there may be no lobby, which ReadyText would report as an opponent
  // who has left.
  Show(readyStatus.get(), readyPage && readyPage->Active() ? ReadyText() : std::string());
}

// The main page is made first because the other steps hang below it. Each step's page is stored in
// the menu, whose methods reach the steps only through those references.
TreeTransitionElement* BuildOnlinePage(SceneBuilding& scene, engine::GameObject* canvas,
                                       TreeTransitionElement* parent) {
  engine::GameObject* screen = MakeStep(scene, canvas, "Online Page", "title");
  // Beside the pages, which are switched off while hidden: the matchmaking goes on behind them.
  engine::GameObject* menuObject = scene.Make("Online Menu", canvas);
  auto* menu = menuObject->AddComponent<OnlineMenu>();
  menu->inviteCodes = menuObject->AddComponent<online::RemoteInviteCodeGenerator>();
  // CodeDigits reads this field, so it settles the length of typed codes as well as generated
  // ones.
  menu->inviteCodes->digitsCount = OnlineMenu::kCodeDigits;
  const bool inProcess = OnlineIsInProcess();

  // Signing in, then the two ways to a match.
  menu->signInStatus = MakeStatus(scene, "Sign In Status", screen, 220);
  if (inProcess) MakeOfflineNote(scene, screen);
  engine::GameObject* choices = scene.MakeRect("Choices", screen, {0, 0}, {800, 300});
  menu->choices = choices;
  engine::Button* random =
      MakeAction(scene, choices, "Random Match", -10, "random_match", menu, [](OnlineMenu& m) { m.RandomMatch(); });
  // codePage is set further down; the lambda reads it on the click, when building is over.
  engine::Button* byCode = MakeAction(scene, choices, "Match By Code", -90, "match_by_code", menu,
                                      [](OnlineMenu& m) { m.codePage->Goto(); });
  // The season's leaderboard, for a signed-in player (where the way to sign in again is not shown).
  MakeAction(scene, choices, "Leaderboard", -170, "leaderboard", menu, [](OnlineMenu& m) {
    if (m.leaderboardPage) m.leaderboardPage->Goto();
  });
  menu->signInAgain = MakeAction(scene, screen, "Sign In Again", -170, "sign_in_again", menu, [](OnlineMenu& m) {
                        m.SignIn();
                      })->gameObject();
  // The random match button is the first selection but is hidden until the sign-in succeeds, which
  // is why Update selects it again then.
  TreeTransitionElement* page = MakeStepPage(scene, screen, parent, random->gameObject());
  menu->page = page;

  // The code, typed.
  engine::GameObject* codeScreen = MakeStep(scene, canvas, "Online Code", "code_title");
  engine::GameObject* hint = scene.MakeLabel("Hint", codeScreen, {0, 200}, OnlineText("code_hint"));
  hint->GetComponent<engine::RectTransform>()->SetSizeDelta({760, 90});
  menu->codeShown = MakeStatus(scene, "Code", codeScreen, 130);
  menu->codeMessage = MakeStatus(scene, "Code Message", codeScreen, 70);
  engine::Button* create = MakeAction(scene, codeScreen, "Create With Code", -20, "create_with_code", menu,
                                      [](OnlineMenu& m) { m.CreateWithCode(); });
  MakeAction(scene, codeScreen, "Join With Code", -100, "join_with_code", menu,
             [](OnlineMenu& m) { m.JoinWithCode(); });
  MakeAction(scene, codeScreen, "Clear Code", -180, "clear_code", menu, [](OnlineMenu& m) { m.ClearCode(); });
  TreeTransitionElement* codePage = MakeStepPage(scene, codeScreen, page, create->gameObject());
  codePage->backSelected = byCode->gameObject();
  menu->codePage = codePage;

  // The wait for an opponent.
  engine::GameObject* matchingScreen = MakeStep(scene, canvas, "Online Matching", "matching_title");
  menu->matchingStatus = MakeStatus(scene, "Matching Status", matchingScreen, 220);
  if (inProcess) MakeOfflineNote(scene, matchingScreen);
  // With no first control given, Cancel takes the selection. The parent is only a starting value:
  // StartMatching sets it before each wait.
  menu->matchingPage = MakeStepPage(scene, matchingScreen, page, nullptr, "Cancel", "cancel");

  // The lobby ready to play.
  engine::GameObject* readyScreen = MakeStep(scene, canvas, "Online Ready", "ready_title");
  menu->readyStatus = MakeStatus(scene, "Ready Status", readyScreen, 160);
  engine::Button* play = MakeAction(scene, readyScreen, "Play", 0, "play", menu, [](OnlineMenu& m) { m.Play(); });
  menu->readyPage = MakeStepPage(scene, readyScreen, page, play->gameObject());
  menu->leaderboardPage = BuildLeaderboardPage(scene, canvas, page).page;

  // Added once all pages exist, so that page changes made while building do not reach
  // OnPageChanged. The leaderboard is left out because OnPageChanged has no branch for it.
  for (TreeTransitionElement* step : {page, codePage, menu->matchingPage.get(), menu->readyPage.get()})
    step->ActiveChanged.Add(
        [menu = engine::Ref<OnlineMenu>(menu)](TreeTransitionElement* changed) {
          if (menu) menu->OnPageChanged(changed);
        },
        menu);
  return page;
}

}  // namespace wx
