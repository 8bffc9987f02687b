#pragma once
// Debug panels that drive one service of the game by hand: the HaoYou store's login, the
// console's save data, the progress of one medal, one transition manager. Their operations are bound to buttons; the
// store answers on its own thread, so the login panel's status text is kept under a lock.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "debug/panels/easy_debug_gui.h"
#include "engine/platform/haoyou_sdk.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"
#include "framework/agents/agent_behaviour.h"
#include "framework/numbers/number_behaviour.h"
#include "framework/typed_events.h"
#include "progression/medal.h"
#include "transitions/transition_manager.h"
#include "ui/displayers/text_displayer.h"

namespace wx {

class HaoYouLoginTest : public engine::Behaviour {
 public:
  // The status text, written by the store's thread and read by the game's.
  class Status {
   public:
    // A log line given with it is logged by the game's thread when it takes the text.
    void Set(std::string text, std::string logLine = {});
    // The text, and the log lines set since the last take.
    std::string Take(std::vector<std::string>& logLines);

   private:
    std::mutex mutex_;
    std::string text_;
    std::vector<std::string> logLines_;
  };

  class UserEventsListener : public engine::HaoYouUserListener {
   public:
    explicit UserEventsListener(std::shared_ptr<Status> status) : status_(std::move(status)) {}
    void OnLoginSuccess(const engine::HaoYouUser& user) override;
    void OnLoginFailed(int code, const std::string& message) override;
    void OnSwitchUser(const engine::HaoYouUser& user) override;

   private:
    std::shared_ptr<Status> status_;
  };

  engine::Ref<engine::Text> uiText;

  void SetUserListener();
  void Login();
  void GetUser();
  void Logout();
  void SetDisplayingText(std::string text) { status_->Set(std::move(text)); }
  // The status as the game's thread last copied it.
  const std::string& DisplayingText() const { return displayingText_; }
  void Update() override;

  // A store user as the panel shows it: its id and nick (never its token).
  static std::string UserText(const engine::HaoYouUser& user);

 private:
  std::shared_ptr<Status> status_ = std::make_shared<Status>();
  std::string displayingText_;
};

// Writes a text and a picture to the console's save data and reads them back, each by the
// proxy's waiting call or its answer on a later frame; the outcomes are logged.
class PS4SaveDataProxyTest : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> textSource;
  engine::Ref<engine::Texture> imageSource;
  std::string textFileName, imageFileName;
  StringEvent onTextLoaded;
  TextureEvent onImageLoaded;

  void SaveText(bool async);
  void LoadText(bool async);
  // The picture as a JPEG of quality 75; nothing without one.
  void SaveImage(bool async);
  void LoadImage(bool async);
  void SetImage(engine::Texture* texture) { imageSource = texture; }
  void LogFileExists();
  void DeleteFiles();

 private:
  void Save(const std::string& fileName, std::vector<std::uint8_t> bytes, bool async, const char* completedLine);
  void Load(const std::string& fileName, bool async,
            std::function<void(bool success, std::optional<std::vector<std::uint8_t>> bytes)> completed);
};

class MedalTester : public AgentBehaviour<Medal> {
 public:
  engine::Ref<TextDisplayer> titleDisplayer, detailDisplayer;
  engine::Ref<NumberBehaviour> syncProgressPoints;

  void OnEnable() override;
  void Update() override { SyncProgress(); }
  void SyncProgress();
  void ChangeProgressPointsBy(int amount);
  void Clear();
  void RenameSceneObjectByMedal();
};

// The settings of a connect login to the online services through an OpenID provider; the login
// flow that would use them is not part of the game.
class EosConnectLoginByOpenIdTester : public engine::Behaviour {
 public:
  enum class UserInfoPermissionType { BasicInfo = 0, FullProfile = 1 };
  // The OpenID provider that names the user.
  static constexpr const char* host = "https://openid.wuxing-duel.example";
  std::string clientId;
  UserInfoPermissionType userInfoPermissionType = UserInfoPermissionType::FullProfile;
};

class TransitionManagerTester : public EasyDebugGui {
 public:
  engine::Ref<TransitionManager> transition;
  void UpdateFocus() override;
  void DrawDebugGUI() override;
};

}  // namespace wx
