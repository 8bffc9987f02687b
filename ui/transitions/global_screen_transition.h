#pragma once
// The one screen cover of the whole run, behind which every change of scene happens: In means
// the screen is covered. It is made on first use and drives a child transition that does the
// drawing: the scene's own (an object tagged "GlobalScreenTransition" carrying a value
// transition) or else a black full-screen colour fade. The cover and its child run the same
// timing side by side; callers wait on the cover's own state. It always runs on real time.
#include "engine/math/color.h"
#include "engine/object.h"
#include "framework/ease_type.h"
#include "transitions/value_transition_manager.h"

namespace wx {

class GlobalScreenTransition : public ValueTransitionManager {
 public:
  static constexpr const char* ChildTransitionInstanceTag = "GlobalScreenTransition";

  // The timing of both moves of a value transition.
  struct TransitionProperties {
    float delayIn = 0;
    float durationIn = 0.5f;
    float delayOut = 0.1f;
    float durationOut = 0.5f;
    EaseType easeIn = EaseType::easeOutSine;
    EaseType easeOut = EaseType::easeInSine;

    // Both ignore a missing manager.
    void SetFrom(const ValueTransitionManager* manager);
    void SetTo(ValueTransitionManager* manager) const;
  };

  // The transition that draws.
  engine::Ref<ValueTransitionManager> childTransition;
  // The timing restored after every scene change.
  TransitionProperties defaultTransitionProperties;

  // The cover of the current world, made on first use (and again after it was destroyed).
  static GlobalScreenTransition* Instance();
  // Puts the default timing back on the cover, when there is one, and sets it and its child on
  // real time.
  static void RestoreDefaultTransitionProperties();

  // Only for a colour fade child; for any other a warning, and nothing changes.
  void SetChildColorScreenTransitionColor(engine::Color color);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The cover draws nothing itself.
  void OnProgressValueUpdated(float) override {}

 private:
  void OnTransitionInTriggered(TransitionManager* source, bool isInstant, StateTypes prevStateType);
  void OnTransitionOutTriggered(TransitionManager* source, bool isInstant, StateTypes prevStateType);
  // The child's timing becomes the cover's; false without a child.
  bool CopyTimingToChild();
};

}  // namespace wx
