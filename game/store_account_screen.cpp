/*
 * Puts the store sign-in into the game in two places that are built separately: start-up objects
 * that sign in a remembered account, and a row on Home with its account page. Each place has a
 * sign-in controller of its own, and they share the accepted agreement through one saved asset.
 * Clicks on the page go to a controller or to the agreement and redraw nothing themselves: the
 * menu component reads the controller's state on each update and sets the texts and buttons from
 * it. Failures arrive by event and are remembered until a success, a sign-out or an acceptance
 * clears them.
 */
#include "game/store_account_screen.h"

#include "engine/platform/haoyou_sdk.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "flow/commands/instant_command.h"
#include "flow/switches/switch.h"
#include "game/menu_scenes.h"
#include "game/publish_profile_content.h"
#include "localization/localization_text_asset.h"
#include "localization/localized_text_displayer.h"
#include "persistence/values/savable_int_asset.h"
#include "platform/profiles/publish_profiles.h"
#include "platform/signin/cross_sign_in_controller.h"
#include "platform/signin/haoyou_initializer.h"
#include "platform/signin/switch_condition_cross_sign_in_enabled.h"
#include "platform/store/haoyou_achievement_manager.h"
#include "platform/store/haoyou_page_wake_up_manager.h"
#include "platform/store/social_platform_functions.h"
#include "ui/menu/tree_transition_element.h"
#include "ui/selection/keep_child_selectables_selected.h"

namespace wx {

namespace {

constexpr const char* kStoreTextsFolder = "Texts/Store/";
// UserAgreement both looks the flag up and creates it at this path; the two must stay the same or
// callers would no longer share one flag.
constexpr const char* kUserAgreementPath = "Save/Values/user_agreement";
// The game's ids in the store: its application key, and its page.
constexpr const char* kStoreGameId = "wuxing-duel";
constexpr const char* kStorePageGameId = "wuxing-duel";

// Each row is the text's name, then English, then Chinese. The code asks for texts by these names
// as plain strings, so a renamed row needs its callers changed too. {0} is filled by Shown.
constexpr SceneText kStoreTexts[] = {
    {"title", "HaoYou store account", "好游快爆账号"},
    {"title_taptap", "TapTap account", "TapTap账号"},
    {"title_huawei", "Huawei account", "华为账号"},
    {"entry_sign_in", "Store account: sign in", "好游快爆账号：登录"},
    {"entry_signed_in", "Store account: {0}", "好游快爆账号：{0}"},
    {"signed_in_as", "Signed in as {0}.", "已登录：{0}。"},
    {"signing_in", "Signing in...", "正在登录……"},
    {"not_signed_in", "Not signed in.", "未登录。"},
    {"agreement_needed", "Accept the user agreement to sign in.", "请先同意用户协议再登录。"},
    {"sign_in_failed", "Sign-in failed: {0}", "登录失败：{0}"},
    {"accept_agreement", "Accept the user agreement", "同意用户协议"},
    {"sign_in", "Sign in with the HaoYou account", "用好游快爆账号登录"},
    {"sign_in_taptap", "Sign in with the TapTap account", "用TapTap账号登录"},
    {"sign_in_guest", "Play as a guest", "游客登录"},
    {"sign_in_huawei", "Sign in with the Huawei account", "用华为账号登录"},
    {"sign_out", "Sign out", "退出登录"},
    {"store_page", "The game's store page", "游戏商店页面"},
    {"achievements", "Store achievements", "商店成就"},
    {"back", "Back", "返回"},
};

// Gives a finished string with the arguments filled in, for texts that change while the page runs;
// fixed labels take StoreText instead, which passes the text asset on.
template <class... A>
std::string Shown(const std::string& name, const A&... args) {
  return FilledSceneText(kStoreTextsFolder, name, name, args...);
}

LocalizedText StoreText(const char* name) { return LocalizedText(SceneTextOf(kStoreTextsFolder, name)); }

// Wraps a string that is already filled in, so no lookup by name follows. An unset displayer is
// skipped, which lets Update run without checking its labels.
void Show(LocalizedTextDisplayer* displayer, std::string text) {
  if (displayer) displayer->SetText(LocalizedText(std::move(text)));
}

// A button of the page that runs `action` on the menu.
template <class F>
engine::Button* MakeAction(SceneBuilding& scene, engine::GameObject* parent, const std::string& name, float y,
                           const char* text, F action) {
  engine::Button* button = scene.MakeButton(name, parent, {0, y}, {600, 60}, StoreText(text));
  button->onClick.AddListener(action, button);
  return button;
}

}  // namespace

void RegisterStoreAccountTexts(engine::Resources& resources) {
  RegisterSceneTexts(resources, kStoreTextsFolder, kStoreTexts);
}

// Creates the flag on the first call and finds it on later ones, so the start-up controller, the
// page's controller and AcceptAgreement work on the same asset. The save location is set only on
// creation.
SavableIntAsset* UserAgreement() {
  engine::Resources& resources = engine::World::Current().resources();
  if (auto* agreement = resources.Load<SavableIntAsset>(kUserAgreementPath)) return agreement;
  auto* agreement = resources.CreateAt<SavableIntAsset>(kUserAgreementPath, "user_agreement");
  agreement->saveLocation = SaveLocation::Preferences;
  return agreement;
}

void BuildStoreStartUp(SceneBuilding& scene) {
  // Without the store's login SDK none of these objects exist, which is why the Store Page button
  // checks the page manager's instance before using it.
  if (!HaoYouInitializer::LoginSdkEnabled()) return;
  engine::GameObject* store = scene.Make("HaoYou Store");
  auto* achievements = store->AddComponent<HaoYouAchievementManager>();
  store->AddComponent<HaoYouPageWakeUpManager>()->pageGameId = kStorePageGameId;
  store->AddComponent<SocialPlatformFunctions>();
  auto* initializer = store->AddComponent<HaoYouInitializer>();
  initializer->gameId = kStoreGameId;
  initializer->achievementManager = achievements;
  // The account the store remembers signs in by itself, once the SDK is ready.
  AddAutoSignIn(scene, store);
}

// The command runs on start and calls the controller's method by its name, given as a string:
// renaming AutoSignIn there needs the same change here, and the compiler won't point it out.
void AddAutoSignIn(SceneBuilding& scene, engine::GameObject* parent) {
  engine::GameObject* autoSignIn = scene.Make("Auto Sign In", parent);
  auto* controller = autoSignIn->AddComponent<CrossSignInController>();
  controller->agreementSaver = UserAgreement();
  auto* start = autoSignIn->AddComponent<InstantCommand>();
  start->executeOnStart = true;
  start->started.AddBinding(controller, "AutoSignIn");
}

// Subscribes to the controller once, so the controller must be assigned before this runs; with
// none, no failure is ever recorded.
void StoreAccountMenu::Awake() {
  if (!controller) return;
  controller->onFail.AddListener(
      [this](std::string message) {
        // The flag decides whether the failure line is shown, and the message only fills it, so a
        // failure with an empty message still shows.
        failed_ = true;
        lastFailure_ = std::move(message);
      },
      this);
  // Only the flag is cleared here and on sign-out; the old message stays in lastFailure_ but is
  // not shown until another failure replaces it.
  controller->onSuccess.AddListener([this] { failed_ = false; }, this);
  controller->onSignOutStarted.AddListener([this] { failed_ = false; }, this);
}

// The value 1 goes to the shared asset, and the next Update picks the change up through the
// controller. The failure is cleared too: otherwise an old one, hidden behind the agreement line
// until now, would appear as soon as that line goes.
void StoreAccountMenu::AcceptAgreement() {
  UserAgreement()->SetValue(1);
  failed_ = false;
}

// Derives all texts and buttons afresh from the controller, so a change made elsewhere shows
// without an event for it.
void StoreAccountMenu::Update() {
  if (!controller) return;
  const CrossSignInUserInfoData user = controller->GetLocalUserInfo();
  const bool agreed = controller->HasAcceptedAgreement();
  // An account without a display name is shown by its user id.
  const std::string name = user.DisplayName.empty() ? user.UserId : user.DisplayName;
  Show(entryLabel.get(), user.IsValid() ? Shown("entry_signed_in", name) : Shown("entry_sign_in"));
  std::string text;
  // A running sign-in is reported first, even when a valid user is already there.
  if (controller->IsSigningIn())
    text = Shown("signing_in");
  else if (user.IsValid())
    text = Shown("signed_in_as", name);
  else
    text = Shown("not_signed_in");
  // At most one extra line is added, and the missing agreement hides a failure. With the agreement
  // accepted, no user and the failure "timeout", the status reads "Not signed in." and below it
  // "Sign-in failed: timeout".
  if (!agreed)
    text += "\n" + Shown("agreement_needed");
  else if (failed_ && !user.IsValid())
    text += "\n" + Shown("sign_in_failed", lastFailure_);
  Show(status.get(), text);
  // Accepting and signing in exclude each other, as one needs the agreement missing and the other
  // needs it given. Sign-out depends on the user alone, so it can stand beside the accept button.
  if (acceptAgreement) acceptAgreement->SetActive(!agreed);
  if (signIn) signIn->SetActive(agreed && !user.IsValid());
  if (signInGuest) signInGuest->SetActive(agreed && !user.IsValid());
  if (signOut) signOut->SetActive(user.IsValid());
}

// Builds the row, the switch that shows it, the page with its controller and buttons, and the
// component that keeps them current, then links the page below Home. The store flags worked out
// near the top choose the title, the sign-in text and the second row.
void AddStoreAccountControl(SceneBuilding& scene, engine::GameObject* canvas, engine::GameObject* menu,
                            TreeTransitionElement* home) {
  // A row of the menu, placed by its layout.
  engine::Button* entry = scene.MakeButton("Store Account", menu, {}, {600, 60}, StoreText("entry_sign_in"));
  // Made as the switch below leaves it, so that the menu's rows stand from the first frame where
  // they stay (a pointer resting on a row then rests on it still).
  // The HaoYou store's build, or another store's whose build has a sign-in core of its own.
  const std::string& otherStore = engine::World::Current().platform().store;
  // At most one of the three is true, and the HaoYou SDK wins over the store's name. When all are
  // false, the page keeps the general title and sign-in text and gets no second row.
  const bool haoYou = HaoYouInitializer::LoginSdkEnabled();
  const bool taptap = !haoYou && otherStore == kTaptapStore;
  const bool huawei = !haoYou && (otherStore == kHuaweiGameServiceStore || otherStore == kHuaweiIdStore);
  PublishProfileRoot* storeProfile = HaoYouStorePublishProfile();
  // Other stores pass at once. For HaoYou the profile must exist and be the active one; the null
  // check keeps a missing profile from matching a missing active one.
  const bool published =
      !haoYou || (storeProfile && ActivePublishProfileInfo::Instance()->ActiveProfile() == storeProfile);
  entry->gameObject()->SetActive(CrossSignInController::ActiveCore() != nullptr && published);
  // Shown where the build has a sign-in core and, for the HaoYou store, is published to it.
  engine::GameObject* shownBy = scene.Make("Store Account Switch", canvas);
  shownBy->AddComponent<SwitchConditionCrossSignInEnabled>();
  // This repeats the test made for the row above. Change both together, or the row would start in
  // one state and be switched to another.
  if (haoYou) shownBy->AddComponent<SwitchConditionActivePublishProfile>()->activeValues = {storeProfile};
  auto* shown = shownBy->AddComponent<Switch>();
  engine::GameObject* screen = scene.MakeRect("Store Account Page", canvas, {0, 0}, {800, 800});
  scene.MakeLabel("Title", screen, {0, 300}, StoreText(taptap ? "title_taptap" : huawei ? "title_huawei" : "title"));
  screen->AddComponent<KeepChildSelectablesSelected>();
  engine::GameObject* statusLabel = scene.MakeLabel("Status", screen, {0, 200}, LocalizedText());
  statusLabel->GetComponent<engine::RectTransform>()->SetSizeDelta({760, 120});

  auto* controller = screen->AddComponent<CrossSignInController>();
  controller->agreementSaver = UserAgreement();
  // Stands on an object of its own rather than on the page, so that Home's label does not depend
  // on the page being active.
  auto* menuOf = scene.Make("Store Account Menu", canvas)->AddComponent<StoreAccountMenu>();
  menuOf->controller = controller;
  // The argument includes inactive children: the row may have just been switched off, and its
  // label must be found all the same.
  menuOf->entryLabel = entry->GetComponentInChildren<LocalizedTextDisplayer>(true);
  menuOf->status = statusLabel->GetComponent<LocalizedTextDisplayer>();

  // The actions below hold these references and test them at each click, so a click does nothing
  // once its target is gone.
  const engine::Ref<StoreAccountMenu> menuRef(menuOf);
  const engine::Ref<CrossSignInController> controllerRef(controller);
  // Rows stand 80 apart and are 60 high, which leaves 20 between them: accept at 80, sign-in at 0,
  // sign-out at -80 and the second row at -160.
  engine::Button* accept = MakeAction(scene, screen, "Accept Agreement", 80, "accept_agreement", [menuRef] {
    if (menuRef) menuRef->AcceptAgreement();
  });
  engine::Button* signIn = MakeAction(scene, screen, "Sign In", 0,
                                      taptap   ? "sign_in_taptap"
                                      : huawei ? "sign_in_huawei"
                                               : "sign_in",
                                      [controllerRef] {
                                        if (controllerRef) controllerRef->SignInBySdkPlatform();
                                      });
  engine::Button* signOut = MakeAction(scene, screen, "Sign Out", -80, "sign_out", [controllerRef] {
    if (controllerRef) controllerRef->SignOut();
  });
  // The second row below the sign-in: the store's page, or TapTap's guest sign-in.
  if (haoYou) {
    MakeAction(scene, screen, "Store Page", -160, "store_page", [] {
      if (HaoYouPageWakeUpManager* page = HaoYouPageWakeUpManager::Instance()) page->OpenGameDetailPage();
    });
  } else if (taptap) {
    engine::Button* guest = MakeAction(scene, screen, "Guest Sign In", -160, "sign_in_guest", [controllerRef] {
      if (controllerRef) controllerRef->SignInByGuest();
    });
    // Set for TapTap alone; elsewhere the field stays empty and Update passes over it.
    menuOf->signInGuest = guest->gameObject();
  }
  menuOf->acceptAgreement = accept->gameObject();
  menuOf->signIn = signIn->gameObject();
  menuOf->signOut = signOut->gameObject();

  engine::Button* back = scene.MakeButton("Back", screen, {0, -300}, {600, 60}, StoreText("back"));
  TreeTransitionElement* page = MakeMenuPage(screen, home);
  LinkMenuPage(page, entry, back, accept->gameObject());
  // From here the switch governs the row, taking over from the state set when it was made.
  shown->onWhenMetCondition.sceneObjects = {entry->gameObject()};
}

}  // namespace wx
