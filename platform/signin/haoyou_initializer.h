#pragma once
// Starts the HaoYou store's login module once, when its object starts; keeps the SDK's state where
// every part of the game reads it; and starts the store achievements at once when there is no
// sign-in core, else after the first successful sign-in.
#include <atomic>
#include <memory>
#include <string>

#include "engine/enum_names.h"
#include "engine/object.h"
#include "flow/switches/switch_condition.h"
#include "framework/singletons/global_nullable_singleton_behaviour.h"

namespace wx {

class CrossSignInCore;
class HaoYouAchievementManager;

class HaoYouInitializer : public GlobalNullableSingletonBehaviour<HaoYouInitializer> {
 public:
  enum class SdkStateType { NotInitialized = 0, Initializing = 1, Fail = 2, Success = 3 };
  ENGINE_ENUM_NAMES(SdkStateType, "HaoYouInitializer.SdkStateType", NotInitialized, Initializing, Fail, Success)
  // Written on the game's thread and on the SDK's, read on the game's.
  using SdkState = std::atomic<SdkStateType>;

  // The game's id in the store: the login module's application key and the achievements' game id.
  std::string gameId;
  // The store's own screens in landscape (orientation 0), else portrait (1).
  bool useLandscapeUi = true;
  engine::Ref<HaoYouAchievementManager> achievementManager;
  bool logInfo = false;

  static SdkStateType CurrentSdkState() { return State()->load(); }
  static void SetCurrentSdkState(SdkStateType state) { State()->store(state); }
  // The world's state, shared with the SDK's listeners.
  static const std::shared_ptr<SdkState>& State();
  // Whether the store's login module serves this build; it selects the store core as the active
  // sign-in core.
  static bool LoginSdkEnabled();

  void Start() override;
  void InitLoginSdk();
  void HandleCrossSignInCompleted(CrossSignInCore* core, bool success, const std::string& errorMessage);
};

// Met in every build that has the store's programme.
class SwitchConditionHaoYouEnabled : public SwitchCondition {
 public:
  bool HasMetCondition() const override { return true; }
  std::string ConditionDescription() const override { return "已激活“好游快爆”程序功能"; }
};

}  // namespace wx
