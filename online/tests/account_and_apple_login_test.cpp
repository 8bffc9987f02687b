/*
 * Drives the login manager through Apple, account portal and persistent sign-ins and through
 * logout, and compares its completion events, its log lines and the requests it sends. The fixture
 * puts the services manager, the login manager and the login components on one object. A test
 * first picks a client, with UseService for the in-process service or UseScript for answers of its
 * own, then calls LoginAs or Run, which act, tick some frames and return the completions gathered
 * meanwhile. Whether a product user exists is read through static calls on the manager, so it is
 * shared by the cases of a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/testing/fixture.h"
#include "online/in_process_service.h"
#include "online/login_manager.h"
#include "online/online_services.h"
#include "online/transport.h"
#include "platform/signin/apple_sign_in_manager.h"

namespace online {
namespace {

// A service that answers each request as the test says, one frame later; unscripted requests
// succeed.
class ScriptedTransport : public Transport {
 public:
  using Script = std::function<Response(const Request&)>;
  explicit ScriptedTransport(Script script) : script_(std::move(script)) {}
  // The script runs right here, so it sees the state of the test at sending time, but its answer
  // waits in the queue until the next Poll. The id is copied from the request afterwards, which
  // frees scripts from setting it.
  void Send(const Request& request) override {
    Response response = script_(request);
    response.id = request.id;
    sent_.push_back(request);
    queued_.push_back(Envelope{false, response, {}});
  }
  void Poll(std::vector<Envelope>& arrived) override {
    for (auto& envelope : queued_) arrived.push_back(std::move(envelope));
    queued_.clear();
  }
  std::vector<Request>* sent() { return &sent_; }

 private:
  Script script_;
  std::vector<Request> sent_;
  std::vector<Envelope> queued_;
};

// The Apple sign-in of a platform that offers one, signing in the user it is given.
class SignedInAppleManager : public wx::AppleSignInManager {
 public:
  wx::AppleSignInCredential credential;
  // Completes within the call and ignores the flag, so the credential has to be set before the
  // login starts.
  void AutoLogin(bool) override { CompleteSignIn(credential); }
};

class AccountAndAppleLoginTest : public engine::testing::EngineTest {
 protected:
  AccountAndAppleLoginTest() {
    object = Make("Online");
    services = object->AddComponent<OnlineServicesManager>();
    manager = object->AddComponent<EosLoginManager>();
    object->AddComponent<EosLoginManagerLoginByDeviceId>();
    object->AddComponent<EosLoginManagerLoginByAppleId>();
    object->AddComponent<EosLoginManagerLoginByAccountPortal>();
    object->AddComponent<EosLoginManagerLoginByEosLoginManagerLoginByPersistentAuth>();
    // Each event becomes one string, so a single comparison checks how many came, in which order
    // and with what text. The message is appended on success too: a bare "success" also shows that
    // it was empty.
    manager->LoginCompleted.Add([this](bool success, std::string message) {
      completions.push_back((success ? "success" : "fail: ") + message);
    });
    manager->LogoutCompleted.Add([this](bool success, std::string message) {
      completions.push_back((success ? "logout" : "logout fail: ") + message);
    });
  }
  void UseService() { services->SetClient(std::make_unique<OnlineClient>(service.Connect(), "device-1")); }
  std::vector<Request>* UseScript(ScriptedTransport::Script script) {
    auto transport = std::make_unique<ScriptedTransport>(std::move(script));
    // Fetched before the transport is moved away. It points into the transport, so it is usable
    // only while the client that owns the transport lives.
    auto* sent = transport->sent();
    services->SetClient(std::make_unique<OnlineClient>(std::move(transport), "device-1"));
    return sent;
  }
  std::vector<std::string> Run(const std::function<void()>& action) {
    // Cleared first, so the result holds only what this action caused.
    completions.clear();
    action();
    // One login can take several requests, each answered a frame after it was sent; ten ticks
    // leave room for such a chain and would also reveal a completion reported twice.
    for (int i = 0; i < 10; ++i) Tick();
    return completions;
  }
  std::vector<std::string> LoginAs(EosLoginType type) {
    manager->loginType = type;
    return Run([this] { manager->Login(); });
  }

  InProcessService service;
  engine::GameObject* object = nullptr;
  OnlineServicesManager* services = nullptr;
  EosLoginManager* manager = nullptr;
  std::vector<std::string> completions;
};

TEST_F(AccountAndAppleLoginTest, WithoutAccountsOrAppleSignInEveryOtherTypeFailsByName) {
  UseService();
  struct Case {
    EosLoginType type;
    bool apple;
    std::string failure;
  } cases[] = {
      {EosLoginType::AppleId, false, "AppleSignInManager has no instance."},
      {EosLoginType::AppleId, true, ""},  // this machine's Apple sign-in fails without a message
      {EosLoginType::AccountPortal, false, "Error logging in with AccountPortal.\nResult code = NotSupported"},
      {EosLoginType::PersistentAuth, false, "Error logging in with PersistentAuth.\nResult code = NotSupported"},
  };
  EXPECT_FALSE(wx::AppleSignInManager::IsAvailable());
  for (const auto& c : cases) {
    // Only the second case has an Apple manager. It is destroyed at the end of its pass, so the
    // cases after it run without one again.
    engine::GameObject* apple = c.apple ? Make("Apple") : nullptr;
    if (apple) apple->AddComponent<wx::AppleSignInManager>();
    // The call returns a reference to a shared value; planting a stale name shows that even a
    // login that fails early leaves it empty.
    EosLoginManager::LastConnectLoginDisplayName() = "stale";
    EXPECT_EQ(LoginAs(c.type), std::vector<std::string>{"fail: " + c.failure}) << engine::EnumToString(c.type);
    EXPECT_FALSE(manager->IsDoingLogin());
    EXPECT_FALSE(EosLoginManager::HasProductUser());
    EXPECT_EQ(EosLoginManager::LastConnectLoginDisplayName(), "");
    if (!apple) continue;
    // The plain Apple manager leaves no handler behind: a second failure is reported once.
    EXPECT_EQ(LoginAs(EosLoginType::AppleId), std::vector<std::string>{"fail: "});
    engine::DestroyImmediate(apple);
  }
  // The log is not cleared between the cases, so lines left by different ones can be looked up
  // together after the loop.
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "OnPersistentAuthLoginCallback: Result code = NotSupported"));
  EXPECT_TRUE(logs().Has(engine::LogType::Log,
                         "StartLoginWithLoginTypeAndTokenCallback: loginCallbackInfo result code = NotSupported"))
      << "from the account portal";
}

TEST_F(AccountAndAppleLoginTest, AnAppleSignInSendsItsTokenAndSavedNameWhichThisServiceRefuses) {
  std::vector<Request>* sent = UseScript([](const Request& request) {
    Response response;
    // Only a login that carries a credential type is refused. If the manager sent none, the login
    // would succeed and the failure expected below would not come.
    if (request.operation == Operation::Login && !request.credentialType.empty())
      response.result = OnlineResult::NotSupported;
    return response;
  });
  // The second case has no full name: the manager then sends its fallback text, compared letter
  // for letter, and logs that it found no name.
  struct Case {
    std::string userId;
    std::string fullName;
    std::string sentName;
    std::string log;
  } cases[] = {
      {"apple-7", "Li Hua", "Li Hua", "Get display name by userId (apple-7) from saved user detail info: Li Hua"},
      {"apple-8", "", "Unkown", "Failed to get display name by userId (apple-8)."},
  };
  for (const auto& c : cases) {
    auto* apple = Make("Apple")->AddComponent<SignedInAppleManager>();
    apple->credential = {c.userId, "token-7", "code-7", "li@example.com", c.fullName};
    logs().Clear();
    // The list outlives each pass, so it is emptied for the count of one below to mean this login
    // alone.
    sent->clear();
    EXPECT_EQ(LoginAs(EosLoginType::AppleId),
              std::vector<std::string>{"fail: Connect login with token result = NotSupported"});
    EXPECT_TRUE(logs().Has(engine::LogType::Log, c.log));
    // Stops the test here if nothing was sent, because front() on an empty list is undefined.
    ASSERT_EQ(sent->size(), 1u);
    EXPECT_EQ(sent->front().token, "token-7");
    EXPECT_EQ(sent->front().displayName, c.sentName);
    EXPECT_NE(sent->front().credentialType, "");
  }
}

TEST_F(AccountAndAppleLoginTest, TheAccountAnswersEndAsTheirTextsSay) {
  // `link` answers the LinkAccount request and makes the difference in the InvalidUser rows: there
  // the same account answer ends in success or in a failure depending on it.
  struct Case {
    OnlineResult account;
    OnlineResult link;
    std::string outcome;
  } cases[] = {
      {OnlineResult::Success, OnlineResult::Success, "success"},
      {OnlineResult::InvalidUser, OnlineResult::Success, "success"},
      {OnlineResult::InvalidUser, OnlineResult::NotFound,
       "fail: Error doing AuthLink with continuance token in.\nResult code = NotFound"},
      {OnlineResult::AuthPinGrantCode, OnlineResult::Success,
       "fail: External account is not connected to an Epic Account. Use link below\n"
       "URL: https://link.example/activate\nCODE: QX7P"},
      {OnlineResult::AuthMFARequired, OnlineResult::Success, "fail: MFA Authentication is not supported"},
      {OnlineResult::NoConnection, OnlineResult::Success,
       "fail: Error logging in with AccountPortal.\nResult code = NoConnection"},
  };
  for (const auto& c : cases) {
    std::vector<Request>* sent = UseScript([&c](const Request& request) {
      Response response;
      switch (request.operation) {
        case Operation::AccountLogin:
          response.result = c.account;
          // The account id comes only with a successful sign-in, while the token, the address and
          // the code below go with every answer. The manager therefore has to go by the result and
          // not by which fields are filled.
          if (c.account == OnlineResult::Success) response.accountId = "account-1";
          response.continuanceToken = "continue-1";
          response.verificationUri = "https://link.example/activate";
          response.userCode = "QX7P";
          break;
        case Operation::LinkAccount:
          response.result = c.link;
          // Filled in even when linking fails, so the NotFound row also shows that an id alone
          // does not sign anyone in.
          response.accountId = "account-1";
          break;
        case Operation::Login:
          response.userId = "user-1";
          response.sessionToken = "session-1";
          break;
        default:
          break;
      }
      return response;
    });
    logs().Clear();
    ASSERT_EQ(LoginAs(EosLoginType::AccountPortal), std::vector<std::string>{c.outcome}) << ResultName(c.account);
    // The row after the two successes expects false, so a product user from an earlier row must
    // not carry over into a failed login.
    EXPECT_EQ(EosLoginManager::HasProductUser(), c.outcome == "success");
    EXPECT_FALSE(logs().Has(engine::LogType::Log, "continue-1")) << "the continuance token is never logged";
    if (c.outcome == "success") {
      // The service sign-in went with the signed-in account.
      EXPECT_EQ(sent->back().operation, Operation::Login);
      EXPECT_EQ(sent->back().accountId, "account-1");
      // The script gives no details of the account, which is why the names and the country are
      // empty in this line.
      EXPECT_TRUE(logs().Has(engine::LogType::Log,
                             "Local user info (Epic Account): ID = account-1, DisplayName = , "
                             "NickName = , Country = "));
    }
  }
}

TEST_F(AccountAndAppleLoginTest, LogoutSignsTheAccountOutBeforeTheServiceUser) {
  // The script holds this by reference, so assigning to it changes the answer to the next logout
  // while the same client stays signed in.
  OnlineResult accountLogout = OnlineResult::Success;
  std::vector<Request>* sent = UseScript([&accountLogout](const Request& request) {
    Response response;
    if (request.operation == Operation::AccountLogin) response.accountId = "account-1";
    if (request.operation == Operation::Login) response.userId = "user-1";
    if (request.operation == Operation::AccountLogout) response.result = accountLogout;
    return response;
  });
  ASSERT_EQ(LoginAs(EosLoginType::AccountPortal), std::vector<std::string>{"success"});

  // The manager stops at the account's failure and keeps the service user. The second logout thus
  // starts from a signed-in state and can be checked from its first request.
  accountLogout = OnlineResult::UnexpectedError;
  EXPECT_EQ(Run([this] { manager->Logout(); }),
            std::vector<std::string>{"logout fail: Logout error: Result = UnexpectedError"});
  EXPECT_TRUE(EosLoginManager::HasProductUser()) << "a failed account sign-out keeps the service user";

  accountLogout = OnlineResult::Success;
  // Drops the requests of the login and of the failed logout, leaving only those of the logout
  // that follows.
  sent->clear();
  EXPECT_EQ(Run([this] { manager->Logout(); }), std::vector<std::string>{"logout"});
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Log out local user: LocalUserId = account-1"));
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Log out local user result: Success"));
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "LogoutByClearConnectId: PUID = user-1"));
  // Exactly two requests, the account's before the service user's. The assertion also guards the
  // indexing below.
  ASSERT_EQ(sent->size(), 2u);
  EXPECT_EQ((*sent)[0].operation, Operation::AccountLogout);
  EXPECT_EQ((*sent)[1].operation, Operation::Logout);
  EXPECT_FALSE(EosLoginManager::HasProductUser());
  // The client forgets the account as well, not only the manager its product user.
  EXPECT_EQ(services->client()->AccountId(), "");
}

}  // namespace
}  // namespace online
