#pragma once
// The HaoYou store in a build that ships through it (a start with --store): the store's start-up
// in the first scene (the SDK's login module, the store achievements the medals report to, the
// store page, an auto sign-in with the account the store remembers), and on Home a control that
// shows the store account and opens its page: accept the user agreement, sign in, sign out, open
// the game's store page. Home shows the control only where the build has a sign-in core: the
// TapTap and Huawei builds (--store=NAME) show theirs there too, with their own account's name,
// TapTap's with its guest sign-in in place of the store page.
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "game/scene_building.h"

namespace wx {

class CrossSignInController;
class LocalizedTextDisplayer;
class SavableIntAsset;
class TreeTransitionElement;

void RegisterStoreAccountTexts(engine::Resources& resources);

// The saved flag that the player accepted the user agreement (kept in the preferences).
SavableIntAsset* UserAgreement();

// The store's objects of the first scene, kept for the whole run; nothing outside a store build.
void BuildStoreStartUp(SceneBuilding& scene);
// Under `parent`: the auto sign-in of the account the platform remembers, when the scene starts.
void AddAutoSignIn(SceneBuilding& scene, engine::GameObject* parent);

// Follows the store account on Home's control and on its page.
class StoreAccountMenu : public engine::Behaviour {
 public:
  engine::Ref<CrossSignInController> controller;
  // Home's control, and the page's status.
  engine::Ref<LocalizedTextDisplayer> entryLabel;
  engine::Ref<LocalizedTextDisplayer> status;
  engine::Ref<engine::GameObject> acceptAgreement;
  engine::Ref<engine::GameObject> signIn;
  // TapTap's guest sign-in; none in the other builds.
  engine::Ref<engine::GameObject> signInGuest;
  engine::Ref<engine::GameObject> signOut;

  void AcceptAgreement();
  void Awake() override;
  void Update() override;

 private:
  std::string lastFailure_;
  bool failed_ = false;
};

// Home's store account control (a row of `menu`) and its page below Home.
void AddStoreAccountControl(SceneBuilding& scene, engine::GameObject* canvas, engine::GameObject* menu,
                            TreeTransitionElement* home);

}  // namespace wx
