#include "debug/panels/service_panels.h"

#include <utility>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/input/input_devices.h"
#include "engine/log.h"
#include "engine/world.h"

namespace wx {

void HaoYouLoginTest::Status::Set(std::string text, std::string logLine) {
  std::lock_guard lock(mutex_);
  text_ = std::move(text);
  if (!logLine.empty()) logLines_.push_back(std::move(logLine));
}

std::string HaoYouLoginTest::Status::Take(std::vector<std::string>& logLines) {
  std::lock_guard lock(mutex_);
  logLines = std::exchange(logLines_, {});
  return text_;
}

std::string HaoYouLoginTest::UserText(const engine::HaoYouUser& user) {
  return "{userId = " + user.userId + ", nick = " + user.nick + "}";
}

void HaoYouLoginTest::UserEventsListener::OnLoginSuccess(const engine::HaoYouUser& user) {
  // Called on the store's thread: only the status is written here; the game's thread logs.
  status_->Set("Login succeeded: id = " + user.userId + ", nick = " + user.nick,
               "Login succeed: user = " + UserText(user));
}

void HaoYouLoginTest::UserEventsListener::OnLoginFailed(int code, const std::string& message) {
  std::string text = engine::Format("Login failed: code = {0}, msg = {1}", code, message);
  status_->Set(text, text);
}

void HaoYouLoginTest::UserEventsListener::OnSwitchUser(const engine::HaoYouUser& user) {
  status_->Set("Switch user " + user.nick, "Switch user");
}

void HaoYouLoginTest::SetUserListener() {
  engine::HaoYouSdk::Current().SetUserListener(std::make_shared<UserEventsListener>(status_));
  SetDisplayingText("Set listener");
}

void HaoYouLoginTest::Login() {
  engine::HaoYouSdk& sdk = engine::HaoYouSdk::Current();
  if (const auto cached = sdk.GetCachedUser()) {
    SetDisplayingText("Get cached user = " + UserText(*cached));
    return;
  }
  engine::Log::Info("HaoYouSdk.Login()", this);
  const engine::Status result = sdk.Login();
  if (!result.ok()) {
    engine::Log::ErrorFormat(this, "Caught exception on login: {0}", result.error());
    SetDisplayingText("Login exception: " + result.error());
  }
}

void HaoYouLoginTest::GetUser() {
  const auto user = engine::HaoYouSdk::Current().GetCachedUser();
  SetDisplayingText("Get user = " + (user ? UserText(*user) : std::string("null")));
}

void HaoYouLoginTest::Logout() {
  engine::HaoYouSdk::Current().Logout();
  SetDisplayingText("Logout");
}

void HaoYouLoginTest::Update() {
  std::vector<std::string> logLines;
  displayingText_ = status_->Take(logLines);
  for (const std::string& line : logLines) engine::Log::Info(line, this);
  if (uiText) uiText->SetText(displayingText_);
}

void MedalTester::OnEnable() {
  const engine::Ref<Medal> medal = Actor();
  if (titleDisplayer) titleDisplayer->SetText(medal ? medal->title.ToString() : std::string());
  if (detailDisplayer) detailDisplayer->SetText(medal ? medal->detail.ToString() : std::string());
  SyncProgress();
}

void MedalTester::SyncProgress() {
  if (!syncProgressPoints) return;
  const engine::Ref<Medal> medal = Actor();
  syncProgressPoints->SetMinValueAsFloat(0);
  syncProgressPoints->SetMaxValueAsFloat(medal ? static_cast<float>(medal->MaxProgressPoints()) : 1.f);
  syncProgressPoints->SetValueAsFloat(medal ? static_cast<float>(medal->ProgressPoints()) : 0.f);
}

void MedalTester::ChangeProgressPointsBy(int amount) {
  if (const engine::Ref<Medal> medal = Actor()) medal->ChangeProgressPointsBy(amount);
}

void MedalTester::Clear() {
  if (const engine::Ref<Medal> medal = Actor()) medal->Clear();
}

void MedalTester::RenameSceneObjectByMedal() {
  if (const engine::Ref<Medal> medal = Actor()) gameObject()->SetName(medal->name());
}

void TransitionManagerTester::UpdateFocus() {
  EasyDebugGui::UpdateFocus();
  if (!transition) return;
  auto& input = world().input();
  if (input.GetKeyDown(engine::KeyCode::I)) transition->TransitionIn(false);
  if (input.GetKeyDown(engine::KeyCode::O)) transition->TransitionOut(false);
}

void TransitionManagerTester::DrawDebugGUI() {
  if (!transition) return;
  Label(200, "{0} [{1}]", transition->gameObject()->name(), std::string(engine::EnumName(transition->State())));
  if (Button("In", 50)) transition->TransitionIn(false);
  if (Button("Out", 50)) transition->TransitionOut(false);
}

}  // namespace wx
