/*
 * Test panels that call a service by hand and show what came back. Login callbacks arrive on
 * another thread and write only to a locked status, which the login panel's Update drains for
 * display and logging. The save-data panel sends text and pictures through one Save and one Load
 * helper, each with a direct and an asynchronous path. The medal panel copies the current medal
 * into its displayers and forwards changes to it, and the transition panel starts a transition
 * from keys or buttons.
 */
#include "debug/panels/service_panels.h"

#include <utility>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/input/input_devices.h"
#include "engine/log.h"
#include "engine/world.h"
#include "persistence/document/save_data.h"
#include "persistence/values/image/savable_texture_2d.h"
#include "platform/consoles/ps4_save_data_proxy.h"

namespace wx {

// The text replaces the previous one, while log lines pile up. If two callbacks arrive between two
// frames, only the second text is shown but both lines are logged. An empty logLine queues
// nothing.
void HaoYouLoginTest::Status::Set(std::string text, std::string logLine) {
  std::lock_guard lock(mutex_);
  text_ = std::move(text);
  if (!logLine.empty()) logLines_.push_back(std::move(logLine));
}

std::string HaoYouLoginTest::Status::Take(std::vector<std::string>& logLines) {
  std::lock_guard lock(mutex_);
  // Log lines are handed over once and the queue is left empty; the text stays, so each later call
  // returns it again until Set replaces it.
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
  // The same text serves as display and log line, so a failure reads alike in both.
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
  // A cached user ends the call here, and the SDK's Login is not called.
  if (const auto cached = sdk.GetCachedUser()) {
    SetDisplayingText("Get cached user = " + UserText(*cached));
    return;
  }
  engine::Log::Info("HaoYouSdk.Login()", this);
  const engine::Status result = sdk.Login();
  // This covers only an error that Login itself returns. The outcome of a login that did start
  // comes through the listener, which this method does not install; SetUserListener does.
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
  // Take copies the state out under the lock, and the logging below runs after the lock is
  // released, so a slow log does not hold up the thread that delivers callbacks.
  displayingText_ = status_->Take(logLines);
  for (const std::string& line : logLines) engine::Log::Info(line, this);
  if (uiText) uiText->SetText(displayingText_);
}

namespace {
// The panel's pictures are JPEG files of quality 75, of three channels, without mipmaps.
SavableTexture2D PictureCodec(const std::string& fileName) {
  return SavableTexture2D(fileName, {}, std::string(), SavableTexture2D::Encoding::Jpg, 75, false, false);
}
}  // namespace

// Writes the bytes directly or asynchronously; only the asynchronous path logs completedLine, with
// the success flag in place of {0}. That pointer is kept until the write finishes and the text is
// not copied, so callers must pass a string that lives that long, such as a literal.
void PS4SaveDataProxyTest::Save(const std::string& fileName, std::vector<std::uint8_t> bytes, bool async,
                                const char* completedLine) {
  PS4SaveDataProxy* proxy = PS4SaveDataProxy::Instance();
  if (!async) {
    proxy->WriteFile(fileName, bytes);
    return;
  }
  const engine::Ref<PS4SaveDataProxyTest> self(this);
  proxy->WriteFileAsync(fileName, std::move(bytes), [self, completedLine](bool success) {
    engine::Log::InfoFormat(self.get(), completedLine, success);
  });
}

// Both paths end in the same guarded callback. The direct path runs completed before Load returns,
// the asynchronous one later, so a caller must not count on the result being there when Load comes
// back.
void PS4SaveDataProxyTest::Load(
    const std::string& fileName, bool async,
    std::function<void(bool success, std::optional<std::vector<std::uint8_t>> bytes)> completed) {
  PS4SaveDataProxy* proxy = PS4SaveDataProxy::Instance();
  const engine::Ref<PS4SaveDataProxyTest> self(this);
  auto guarded = [self, completed = std::move(completed)](bool success,
                                                          std::optional<std::vector<std::uint8_t>> bytes) {
    // The panel may be gone by the frame the answer comes in.
    if (self) completed(success, std::move(bytes));
  };
  if (async) {
    proxy->ReadFileAsync(fileName, std::move(guarded));
    return;
  }
  std::optional<std::vector<std::uint8_t>> bytes = proxy->ReadFile(fileName);
  // A direct read reports failure by returning no value, which is turned into the flag the
  // asynchronous path gets from the proxy.
  const bool success = bytes.has_value();
  guarded(success, std::move(bytes));
}

void PS4SaveDataProxyTest::SaveText(bool async) {
  // Without a source an empty text is saved, so the file is still written.
  const std::string text = textSource ? textSource->text() : std::string();
  Save(textFileName, SaveDataUtils::DataStringToBytes(text), async, "Save text completed, success = {0}");
}

void PS4SaveDataProxyTest::LoadText(bool async) {
  // Capturing the bare this relies on the guard in Load, which drops the answer once the panel is
  // gone. Passing this callback straight to the proxy would lose that protection.
  Load(textFileName, async, [this](bool success, std::optional<std::vector<std::uint8_t>> bytes) {
    if (success && bytes) onTextLoaded.Invoke(SaveDataUtils::BytesToDataString(*bytes));
    engine::Log::InfoFormat(this, "Load text completed, success = {0}", success);
  });
}

void PS4SaveDataProxyTest::SaveImage(bool async) {
  if (!imageSource) return;
  std::optional<std::vector<std::uint8_t>> bytes = PictureCodec(imageFileName).ToBytes(imageSource);
  // If the codec yields no bytes, an empty vector is passed on to be written; LoadImage raises
  // nothing for empty content.
  Save(imageFileName, bytes ? std::move(*bytes) : std::vector<std::uint8_t>(), async,
       "Save image completed, success = {0}");
}

void PS4SaveDataProxyTest::LoadImage(bool async) {
  Load(imageFileName, async, [this](bool success, std::optional<std::vector<std::uint8_t>> bytes) {
    // The file name given to the codec here is the one used for saving, and both directions share
    // PictureCodec, so the encoding settings match. The log line below reports the read, not the
    // decoding: a refused picture still logs success = true.
    if (success && bytes && !bytes->empty()) {
      // A picture that is damaged or too large is refused, with a warning, and raises nothing.
      if (const engine::Ref<engine::Texture> texture = PictureCodec(imageFileName).FromBytes(*bytes))
        onImageLoaded.Invoke(texture);
    }
    engine::Log::InfoFormat(this, "Load image completed, success = {0}", success);
  });
}

void PS4SaveDataProxyTest::LogFileExists() {
  PS4SaveDataProxy* proxy = PS4SaveDataProxy::Instance();
  engine::Log::InfoFormat(this, "File exists: text = {0}, image = {1}", proxy->FileExists(textFileName),
                          proxy->FileExists(imageFileName));
}

void PS4SaveDataProxyTest::DeleteFiles() {
  engine::Log::Info("Delete text & image files", this);
  PS4SaveDataProxy* proxy = PS4SaveDataProxy::Instance();
  proxy->DeleteFile(textFileName);
  proxy->DeleteFile(imageFileName);
}

// Title and detail are filled in only here, so a different medal shows its texts after the panel
// is next enabled. Without a medal both are cleared, so no old text remains.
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
  // A medal with 3 of 10 points sets 0, 10 and then 3. Without a medal the range is 0 to 1 with
  // value 0, which keeps the range from collapsing to zero width.
  syncProgressPoints->SetMaxValueAsFloat(medal ? static_cast<float>(medal->MaxProgressPoints()) : 1.f);
  syncProgressPoints->SetValueAsFloat(medal ? static_cast<float>(medal->ProgressPoints()) : 0.f);
}

void MedalTester::ChangeProgressPointsBy(int amount) {
  // The medal is looked up on every call, and without one the call does nothing.
  if (const engine::Ref<Medal> medal = Actor()) medal->ChangeProgressPointsBy(amount);
}

void MedalTester::Clear() {
  if (const engine::Ref<Medal> medal = Actor()) medal->Clear();
}

void MedalTester::RenameSceneObjectByMedal() {
  if (const engine::Ref<Medal> medal = Actor()) gameObject()->SetName(medal->name());
}

void TransitionManagerTester::UpdateFocus() {
  // Runs before the check below, so the pad and keyboard focus keeps working on a panel that has
  // no transition.
  EasyDebugGui::UpdateFocus();
  if (!transition) return;
  auto& input = world().input();
  // Read in the per-frame step and not in the GUI pass, so one key press starts the transition
  // once, however many GUI passes a frame has.
  if (input.GetKeyDown(engine::KeyCode::I)) transition->TransitionIn(false);
  if (input.GetKeyDown(engine::KeyCode::O)) transition->TransitionOut(false);
}

void TransitionManagerTester::DrawDebugGUI() {
  if (!transition) return;
  // The width comes first in this overload, which picks the formatting Label over the plain one.
  // The state is read on each pass, so the label follows a running transition.
  Label(200, "{0} [{1}]", transition->gameObject()->name(), std::string(engine::EnumName(transition->State())));
  if (Button("In", 50)) transition->TransitionIn(false);
  if (Button("Out", 50)) transition->TransitionOut(false);
}

}  // namespace wx
