#pragma once
// Picking one of a row of entries, each showing a lockable object whose content is a choice (a
// skin, an arena): a focus moves over the entries, and only an unlocked entry can be chosen; the
// chosen id is saved per game mode. A saved choice that is locked or missing falls back to an
// unlocked entry (the one with id 0 first), which is then saved.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "framework/agents/agent_number_sync_base.h"
#include "framework/numbers/bool_behaviour.h"
#include "framework/numbers/number_behaviour.h"
#include "framework/typed_events.h"
#include "progression/choice_by_game_mode_saver.h"
#include "progression/lockable_object.h"
#include "transitions/transition_manager.h"

namespace wx {

class ChoiceUiChooserForLockableObjects;

// One entry; its object carries a LockableObjectInfoSync whose actor is the entry's lockable.
class ChoiceUi : public engine::Behaviour {
 public:
  engine::Ref<BoolBehaviour> isFocused;
  engine::Ref<BoolBehaviour> isChosen;

  bool IsFocused() const { return isFocused && isFocused->Value(); }
  void SetIsFocused(bool value) { BoolBehaviour::Set(isFocused, value); }
  bool IsChosen() const { return isChosen && isChosen->Value(); }
  void SetIsChosen(bool value) { BoolBehaviour::Set(isChosen, value); }
  ChoiceUiChooserForLockableObjects* Chooser() const { return chooser_.get(); }
  void SetChooser(ChoiceUiChooserForLockableObjects* chooser);

  void SetAsFocused();
  void SetAsChosen();

 private:
  engine::Ref<ChoiceUiChooserForLockableObjects> chooser_;
};

class ChoiceUiChooserForLockableObjects : public engine::Behaviour {
 public:
  // Own transform when none.
  engine::Ref<engine::Transform> choiceUiRoot;
  engine::Ref<ChoiceByGameModeSaver> choiceSaver;
  int choiceSaverChoiceIndex = 0;
  // Disabled when the enclosing transition starts out, enabled when it starts in.
  bool autoEnableByParentTransition = true;
  bool autoChooseIfNoChosenUi = true;
  // Mirrors whether the focused entry can be chosen.
  engine::Ref<BoolBehaviour> syncFocusedChoiceCanBeChosen;
  TransformEvent onFocusedChoiceUiChanged;
  engine::SceneEvent<void> onSetDefaultFocused;
  bool logInfo = false;
  bool hasStarted = false;
  // The nearest transition manager on the object or its ancestors, found when created.
  engine::Ref<TransitionManager> parentTransition;

  ~ChoiceUiChooserForLockableObjects() override;

  const std::vector<engine::Ref<ChoiceUi>>& AllChoiceUis();
  // The entries on and below the root (active ones), in hierarchy order.
  void ReloadAllChoiceUis();

  ChoiceUi* FocusedChoiceUi() const { return focusedChoiceUi_.get(); }
  void SetFocusedChoiceUi(ChoiceUi* value);
  // The saved id for the current game mode (0 without a saver).
  int SavedChoiceId() const;
  void SetSavedChoiceId(int value);
  int ChoiceSaverChoiceIndex() const { return choiceSaverChoiceIndex; }
  void SetChoiceSaverChoiceIndex(int value);
  void SetChoiceSaverChoiceIndex(float value);
  bool CanDisplayChosenUi() const { return static_cast<bool>(choiceSaver); }

  void Choose(ChoiceUi* choiceUi);
  void ChooseFocused() { Choose(FocusedChoiceUi()); }
  void UpdateChosenUi();
  void UpdateFocusedChoiceCanBeChosen();
  void AutoSetDefaultFocused();
  void FocusChoiceUiByIndexOffset(int offset);
  // The number's value rounded down; 1 without a number.
  void FocusChoiceUiByIndexOffset(NumberBehaviour* offset);
  void SelectFocused();
  // The actor of the entry's LockableObjectInfoSync; none when the entry, the sync or its actor
  // is missing.
  static LockableObject* TryGetLockableObjectFromChoiceUi(const ChoiceUi* choiceUi);

  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  void OnParentTransitionOutStarted(TransitionManager* source, bool isInstant, TransitionManager::StateTypes previous);
  void OnParentTransitionInStarted(TransitionManager* source, bool isInstant, TransitionManager::StateTypes previous);
  engine::Routine SetupDefault();
  void OnLockableUnlocked(LockableObject* lockable);
  void StopListening();
  int IndexOf(const ChoiceUi* choiceUi) const;

  engine::Ref<ChoiceUi> focusedChoiceUi_;
  std::vector<engine::Ref<ChoiceUi>> allChoiceUis_;
  bool loaded_ = false;
  std::vector<engine::Ref<LockableObject>> listened_;
};

// The saved choice of the current game mode as a number, the saver as its actor.
class ChoiceByGameModeSaverNumberSync : public AgentNumberSyncBase<ChoiceByGameModeSaver> {
 public:
  enum class NumberType { Choice = 0 };

  NumberType numberType = NumberType::Choice;
  int choiceIndex = 0;

  float MaxValueAsFloat() const override;
  float MinValueAsFloat() const override;

 protected:
  float SyncValue() override;
  void OnValueSet(float value) override;
};

}  // namespace wx
