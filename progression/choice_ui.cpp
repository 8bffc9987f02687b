/*
 * Runs the choice row: a chooser gathers the entries below its root, tracks one focused entry, and
 * marks as chosen the entry whose id matches the saved one. Entries forward focus and choose
 * requests to the chooser that adopted them. After start and each later enable, SetupDefault first
 * refreshes the chosen mark and then places the focus, which relies on that mark. Choosing writes
 * the id to the saver and then rebuilds the marks from the saved value. The number sync at the end
 * exposes the same saved choice as a float.
 */
#include "progression/choice_ui.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "duel/game_context.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/event_system.h"
#include "progression/i_choice.h"
#include "progression/lockable_object_agents.h"

namespace wx {

namespace {

// The choice behind the entry's lockable; none when it has no lockable or that wraps no choice.
const IChoice* ChoiceOf(const LockableObject* lockable) {
  return lockable ? dynamic_cast<const IChoice*>(lockable->lockedObject.get()) : nullptr;
}

// Converting a float outside the int range is undefined, so the value is clamped first, in double
// because the largest int has no exact float form. 2.9 gives 2, -2.9 gives -2, 1e12 gives
// 2147483647 and NaN gives 0.
int TruncatedToInt(float value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(
      std::clamp<double>(std::trunc(value), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// --- ChoiceUi ----------------------------------------------------------------------------------

void ChoiceUi::SetChooser(ChoiceUiChooserForLockableObjects* chooser) { chooser_ = chooser; }

// Does nothing while no chooser has adopted the entry, which happens in ReloadAllChoiceUis.
void ChoiceUi::SetAsFocused() {
  if (ChoiceUiChooserForLockableObjects* chooser = Chooser()) chooser->SetFocusedChoiceUi(this);
}

void ChoiceUi::SetAsChosen() {
  if (ChoiceUiChooserForLockableObjects* chooser = Chooser()) chooser->Choose(this);
}

// --- ChoiceUiChooserForLockableObjects -------------------------------------------------------

ChoiceUiChooserForLockableObjects::~ChoiceUiChooserForLockableObjects() {
  // The lockables and the parent transition may outlive the chooser, so its handlers are taken off
  // both here.
  StopListening();
  if (parentTransition) {
    parentTransition->TransitionOutStarted.Remove(this,
                                                  &ChoiceUiChooserForLockableObjects::OnParentTransitionOutStarted);
    parentTransition->TransitionInStarted.Remove(this, &ChoiceUiChooserForLockableObjects::OnParentTransitionInStarted);
  }
}

// The subscriptions last until destruction rather than until disable, because the chooser must
// still hear the transition start in while it is disabled.
void ChoiceUiChooserForLockableObjects::Awake() {
  parentTransition = gameObject()->GetComponentInParent<TransitionManager>();
  if (!parentTransition) return;
  parentTransition->TransitionOutStarted.Add(this, &ChoiceUiChooserForLockableObjects::OnParentTransitionOutStarted);
  parentTransition->TransitionInStarted.Add(this, &ChoiceUiChooserForLockableObjects::OnParentTransitionInStarted);
}

void ChoiceUiChooserForLockableObjects::OnParentTransitionOutStarted(TransitionManager*, bool,
                                                                     TransitionManager::StateTypes) {
  if (autoEnableByParentTransition) SetEnabled(false);
}

void ChoiceUiChooserForLockableObjects::OnParentTransitionInStarted(TransitionManager*, bool,
                                                                    TransitionManager::StateTypes) {
  if (autoEnableByParentTransition) SetEnabled(true);
}

void ChoiceUiChooserForLockableObjects::StopListening() {
  for (const engine::Ref<LockableObject>& lockable : listened_)
    if (lockable) lockable->Unlocked.Remove(this, &ChoiceUiChooserForLockableObjects::OnLockableUnlocked);
  listened_.clear();
}

// The row is gathered on first use and then cached, so entries added later appear only after
// ReloadAllChoiceUis. The returned reference is to the member list, which a reload rewrites.
const std::vector<engine::Ref<ChoiceUi>>& ChoiceUiChooserForLockableObjects::AllChoiceUis() {
  if (!loaded_) ReloadAllChoiceUis();
  return allChoiceUis_;
}

// The old entries and lockables are released before the new scan; otherwise a lockable found again
// would be subscribed twice and a dropped entry would keep its chooser. The focused entry is not
// touched, even if it is no longer in the row.
void ChoiceUiChooserForLockableObjects::ReloadAllChoiceUis() {
  for (const engine::Ref<ChoiceUi>& choiceUi : allChoiceUis_)
    if (choiceUi) choiceUi->SetChooser(nullptr);
  StopListening();
  allChoiceUis_.clear();
  // Set even when the scan finds nothing, so an empty row is not searched again on each access.
  loaded_ = true;
  if (!choiceUiRoot) choiceUiRoot = transform();
  for (ChoiceUi* choiceUi : choiceUiRoot->gameObject()->GetComponentsInChildren<ChoiceUi>()) {
    choiceUi->SetChooser(this);
    allChoiceUis_.emplace_back(choiceUi);
    if (LockableObject* lockable = TryGetLockableObjectFromChoiceUi(choiceUi)) {
      lockable->Unlocked.Add(this, &ChoiceUiChooserForLockableObjects::OnLockableUnlocked);
      // Remembers the lockable itself, so that the handler can be removed later even if the entry
      // then shows another one.
      listened_.emplace_back(lockable);
    }
  }
}

// An unlock only refreshes whether the focused entry can be chosen; the chosen entry stays.
void ChoiceUiChooserForLockableObjects::OnLockableUnlocked(LockableObject*) { UpdateFocusedChoiceCanBeChosen(); }

// Gives -1 for null and for an entry outside the row. It reads the cached list without loading it.
int ChoiceUiChooserForLockableObjects::IndexOf(const ChoiceUi* choiceUi) const {
  if (!choiceUi) return -1;
  for (int i = 0; i < static_cast<int>(allChoiceUis_.size()); ++i)
    if (allChoiceUis_[static_cast<std::size_t>(i)] == choiceUi) return i;
  return -1;
}

// The flags and the stored focus change before the event is sent, so listeners see the new state.
// Null clears the focus and sends an empty transform; setting the same entry again sends nothing.
void ChoiceUiChooserForLockableObjects::SetFocusedChoiceUi(ChoiceUi* value) {
  if (focusedChoiceUi_.get() == value) return;
  if (logInfo) {
    const auto position = [this](const ChoiceUi* choiceUi) {
      const int index = IndexOf(choiceUi);
      return choiceUi && index >= 0 ? std::to_string(index) : std::string("NULL");
    };
    engine::Log::InfoFormat(this, "Focused choice ui changed from {0} to {1}", position(focusedChoiceUi_.get()),
                            position(value));
  }
  if (focusedChoiceUi_) focusedChoiceUi_->SetIsFocused(false);
  focusedChoiceUi_ = value;
  if (value) value->SetIsFocused(true);
  onFocusedChoiceUiChanged.Invoke(engine::Ref<engine::Transform>(value ? value->transform() : nullptr));
  UpdateFocusedChoiceCanBeChosen();
}

int ChoiceUiChooserForLockableObjects::SavedChoiceId() const {
  return choiceSaver ? choiceSaver->GetChoiceForGameMode(GameContext::GameMode(), choiceSaverChoiceIndex) : 0;
}

void ChoiceUiChooserForLockableObjects::SetSavedChoiceId(int value) {
  if (choiceSaver) choiceSaver->SetChoiceForGameMode(value, GameContext::GameMode(), choiceSaverChoiceIndex);
}

void ChoiceUiChooserForLockableObjects::SetChoiceSaverChoiceIndex(int value) {
  if (value == choiceSaverChoiceIndex) return;
  choiceSaverChoiceIndex = value;
  // An inactive chooser skips the refresh, since SetupDefault does it once the chooser is enabled.
  if (isActiveAndEnabled()) UpdateChosenUi();
}

void ChoiceUiChooserForLockableObjects::SetChoiceSaverChoiceIndex(float value) {
  SetChoiceSaverChoiceIndex(TruncatedToInt(value));
}

LockableObject* ChoiceUiChooserForLockableObjects::TryGetLockableObjectFromChoiceUi(const ChoiceUi* choiceUi) {
  if (!engine::IsAlive(choiceUi)) return nullptr;
  auto* sync = choiceUi->gameObject()->GetComponent<LockableObjectInfoSync>();
  return sync ? sync->Actor().get() : nullptr;
}

// Refuses an entry without a choice or with a locked one, leaving the saved id as it was. The id
// is saved first because UpdateChosenUi works from the saved value. The saver clamps what it
// stores, so ids must lie within its range to be matched again.
void ChoiceUiChooserForLockableObjects::Choose(ChoiceUi* choiceUi) {
  LockableObject* lockable = TryGetLockableObjectFromChoiceUi(choiceUi);
  const IChoice* choice = ChoiceOf(lockable);
  if (!choice) {
    engine::Log::WarningFormat(this, "Cannot {0}. Required components are invalid. Choice UI = {1}", "Choose",
                               static_cast<const engine::Object*>(choiceUi));
    return;
  }
  if (!lockable->IsUnlocked()) {
    engine::Log::WarningFormat(this, "Cannot {0}. {1} is not unlocked yet.", "Choose", lockable);
    return;
  }
  SetSavedChoiceId(choice->Id());
  UpdateChosenUi();
}

// Looks for an unlocked entry with the saved id and otherwise falls back to the first candidate.
// With saved id 7 and entries 3 (unlocked), 0 (unlocked) and 7 (locked), the candidates become 0,
// 3, so 0 is chosen and saved. Without a saver no entry is marked.
void ChoiceUiChooserForLockableObjects::UpdateChosenUi() {
  ChoiceUi* chosen = nullptr;
  if (CanDisplayChosenUi()) {
    const int savedId = SavedChoiceId();
    std::vector<ChoiceUi*> candidates;
    for (const engine::Ref<ChoiceUi>& choiceUi : AllChoiceUis()) {
      LockableObject* lockable = TryGetLockableObjectFromChoiceUi(choiceUi.get());
      const IChoice* choice = ChoiceOf(lockable);
      if (!choice) continue;
      const bool unlocked = lockable->IsUnlocked();
      if (unlocked) {
        // Id 0 goes to the front so that the fallback takes it first; other ids keep their row
        // order.
        if (choice->Id() == 0)
          candidates.insert(candidates.begin(), choiceUi.get());
        else
          candidates.push_back(choiceUi.get());
      }
      if (choice->Id() != savedId) continue;
      if (unlocked) {
        chosen = choiceUi.get();
        // Leaves the candidate list incomplete, which does no harm because it is used only when
        // nothing was chosen.
        break;
      }
      engine::Log::WarningFormat(this, "Saved choice {0} is not unlocked ({1}). Try to auto choose an unlocked choice.",
                                 savedId, lockable->name());
    }
    if (!chosen && autoChooseIfNoChosenUi) {
      if (candidates.empty()) {
        engine::Log::Warning("No unlocked choice UI. Auto choose failed.", this);
      } else {
        chosen = candidates.front();
        engine::Log::InfoFormat(this, "Auto choose {0} from {1} unlocked choice UIs",
                                static_cast<const engine::Object*>(chosen), static_cast<int>(candidates.size()));
        if (const IChoice* choice = ChoiceOf(TryGetLockableObjectFromChoiceUi(chosen))) {
          engine::Log::InfoFormat(this, "Auto set {0} from {1} to {2}", "SavedChoiceId", savedId, choice->Id());
          // Saving the fallback makes the stored id agree with the entry shown, so the next
          // refresh finds it directly.
          SetSavedChoiceId(choice->Id());
        }
      }
    }
  }
  // Each entry is set, not just the new one, which clears the mark of the previous choice.
  for (const engine::Ref<ChoiceUi>& choiceUi : AllChoiceUis())
    if (choiceUi) choiceUi->SetIsChosen(choiceUi.get() == chosen);
}

void ChoiceUiChooserForLockableObjects::UpdateFocusedChoiceCanBeChosen() {
  if (!syncFocusedChoiceCanBeChosen) return;
  const LockableObject* lockable = TryGetLockableObjectFromChoiceUi(FocusedChoiceUi());
  // With no focused entry, or one without a lockable, the mirrored value becomes false.
  syncFocusedChoiceCanBeChosen->SetValue(lockable && lockable->IsUnlocked());
}

// The chosen entry comes first, then the current focus, then the first entry of the row. It reads
// the IsChosen flags, so UpdateChosenUi must have run before. The event is sent even when the
// focus stays, but not for an empty row.
void ChoiceUiChooserForLockableObjects::AutoSetDefaultFocused() {
  const std::vector<engine::Ref<ChoiceUi>>& all = AllChoiceUis();
  if (all.empty()) return;
  auto chosen =
      std::find_if(all.begin(), all.end(), [](const engine::Ref<ChoiceUi>& ui) { return ui && ui->IsChosen(); });
  if (chosen != all.end()) {
    if (logInfo) engine::Log::Info("AutoSetDefaultFocused to chosen ui", this);
    SetFocusedChoiceUi(chosen->get());
  } else if (!FocusedChoiceUi()) {
    if (logInfo) engine::Log::Info("AutoSetDefaultFocused to ui at 0", this);
    SetFocusedChoiceUi(all.front().get());
  } else if (logInfo) {
    engine::Log::Info("AutoSetDefaultFocused keep previous ui", this);
  }
  onSetDefaultFocused.Invoke();
}

// Stops at the ends of the row instead of wrapping: in a row of five, index 3 with offset 4 gives
// 4. Nothing happens when the focused entry is missing or not in the row.
void ChoiceUiChooserForLockableObjects::FocusChoiceUiByIndexOffset(int offset) {
  const int index = IndexOf(FocusedChoiceUi());
  if (offset == 0 || index < 0) return;
  const int count = static_cast<int>(allChoiceUis_.size());
  // The sum is made in long long so that a very large offset cannot overflow int before it is
  // clamped.
  const long long target = std::clamp<long long>(static_cast<long long>(index) + offset, 0, count - 1);
  SetFocusedChoiceUi(allChoiceUis_[static_cast<std::size_t>(target)].get());
}

void ChoiceUiChooserForLockableObjects::FocusChoiceUiByIndexOffset(NumberBehaviour* offset) {
  // Rounding down first makes negative fractions move further: -1.5 becomes -2, where truncation
  // alone would give -1.
  const float value = offset ? std::floor(offset->ValueAsFloat()) : 1.f;
  FocusChoiceUiByIndexOffset(TruncatedToInt(value));
}

void ChoiceUiChooserForLockableObjects::SelectFocused() {
  ChoiceUi* focused = FocusedChoiceUi();
  engine::EventSystem* events = engine::EventSystem::current();
  if (focused && events) events->SetSelectedGameObject(focused->gameObject());
}

// Waits for the end of the frame, so changes made earlier in that frame are taken into account.
// The chosen mark must be refreshed before the focus is placed on it.
engine::Routine ChoiceUiChooserForLockableObjects::SetupDefault() {
  co_await engine::WaitForEndOfFrame();
  UpdateChosenUi();
  AutoSetDefaultFocused();
}

void ChoiceUiChooserForLockableObjects::Start() {
  hasStarted = true;
  StartRoutine("SetupDefault", SetupDefault());
}

// Does nothing before Start has run, so the first enable does not set up the defaults a second
// time.
void ChoiceUiChooserForLockableObjects::OnEnable() {
  if (hasStarted) StartRoutine("SetupDefault", SetupDefault());
}

// --- ChoiceByGameModeSaverNumberSync ---------------------------------------------------------

float ChoiceByGameModeSaverNumberSync::MaxValueAsFloat() const {
  if (numberType != NumberType::Choice) return 1;
  engine::Ref<ChoiceByGameModeSaver> saver = Actor();
  // Without a saver the limit is the int range, and the largest int rounds up to 2147483648 as a
  // float; OnValueSet brings such a value back into range through TruncatedToInt.
  return static_cast<float>(saver ? saver->Max() : std::numeric_limits<int>::max());
}

float ChoiceByGameModeSaverNumberSync::MinValueAsFloat() const {
  if (numberType != NumberType::Choice) return 0;
  engine::Ref<ChoiceByGameModeSaver> saver = Actor();
  return static_cast<float>(saver ? saver->Min() : std::numeric_limits<int>::min());
}

float ChoiceByGameModeSaverNumberSync::SyncValue() {
  engine::Ref<ChoiceByGameModeSaver> saver = Actor();
  if (numberType != NumberType::Choice || !saver) return 0;
  return static_cast<float>(saver->GetChoiceForGameMode(GameContext::GameMode(), choiceIndex));
}

// The fraction is dropped first and the saver then clamps: with a range of 0 to 1000, 3.7 is saved
// as 3 and 1500 as 1000.
void ChoiceByGameModeSaverNumberSync::OnValueSet(float value) {
  if (engine::Ref<ChoiceByGameModeSaver> saver = Actor())
    saver->SetChoiceForGameMode(TruncatedToInt(value), GameContext::GameMode(), choiceIndex);
}

}  // namespace wx
