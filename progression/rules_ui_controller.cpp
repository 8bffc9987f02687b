/*
 * Maps page and icon object names to spells, moves the page machine between pages, and keeps the
 * icon ring turned to the open spell. Control runs one way: a goto method changes the machine's
 * state, its StateBegin event reaches HandlePageBegan, which marks the matching icon as chosen,
 * and a routine reads those marks at frame ends to turn the ring. OnEnable makes the subscription
 * and OnDisable drops it. Spell icons resolve their own spell and pass it to the shared
 * controller.
 */
#include "progression/rules_ui_controller.h"

#include <string>

#include "duel/game_controller.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math/quaternion.h"
#include "engine/ui/image.h"
#include "flow/fsm/go_fsm_controller.h"
#include "flow/fsm/go_fsm_state.h"
#include "rules/effects/effect.h"
#include "rules/spells/spell_setting.h"

namespace wx {

// ---- The ring ------------------------------------------------------------------------------------

void RulesUiController::NavRingRotater::UpdateRotation(const engine::Transform* chosenSpellIcon, bool instant) {
  engine::Transform* ring = ringTransform.get();
  if (!ring) return;
  if (chosenSpellIcon) {
    // The icon's position in the ring's own space serves as the up direction, so for an icon fixed
    // to the ring the target stays put while the ring turns. With the ring facing +z, an icon at
    // local (1, 0, 0) needs 90 degrees about z to reach the top, and the default bonusRotation
    // makes that 180.
    const engine::Vector3 up = ring->InverseTransformPoint(chosenSpellIcon->position());
    const engine::Quaternion target =
        engine::Quaternion::Inverse(engine::Quaternion::LookRotation(ring->forward(), up)) *
        engine::Quaternion::Euler(bonusRotation);
    if (instant)
      smoothRotation.SetValueAsQuaternion(target);
    else
      smoothRotation.FollowToTargetValue(target);
  } else {
    smoothRotation.InertiaToDefaultValue();
  }
  ring->SetLocalEulerAngles(smoothRotation.Value());
}

// ---- The screen ----------------------------------------------------------------------------------

RulesUiController::RulesUiController() {
  RegisterMessage("GotoNavPage", &RulesUiController::GotoNavPage);
  RegisterMessage("GotoPreviousPage", &RulesUiController::GotoPreviousPage);
  RegisterMessage("GotoNextPage", &RulesUiController::GotoNextPage);
  RegisterMessage("GotoSpellPage", &RulesUiController::GotoSpellPage);
}

RulesUiController* RulesUiController::Instance() { return GameController::UiRules(); }

const std::map<SpellType, engine::Ref<GoFsmState>>& RulesUiController::SpellPageDict() {
  // The built flag stays clear while there is no machine, so one assigned later is still read.
  if (spellPageDictBuilt_ || !pageFsmController) return spellPageDict_;
  spellPageDictBuilt_ = true;
  for (const engine::Ref<GoFsmState>& page : pageFsmController->States()) {
    if (!page) continue;
    // A page whose object name is no spell's short id gets no entry: GotoSpellPage cannot reach
    // it, but stepping to the previous or next page can.
    if (SpellSetting* spell = SpellSetting::FindByShortId(page->gameObject()->name()))
      spellPageDict_[spell->SpellType()] = page;
  }
  return spellPageDict_;
}

const std::map<SpellType, engine::Ref<RulesUiSpellIcon>>& RulesUiController::NavSpellIconDict() {
  if (navSpellIconDictBuilt_) return navSpellIconDict_;
  // Set before the root is checked, so the lookup happens once even when it finds nothing.
  navSpellIconDictBuilt_ = true;
  if (!navSpellIconsRoot) return navSpellIconDict_;
  for (RulesUiSpellIcon* icon : navSpellIconsRoot->gameObject()->GetComponentsInChildren<RulesUiSpellIcon>(true))
    if (SpellSetting* spell = SpellSetting::FindByShortId(icon->gameObject()->name()))
      navSpellIconDict_[spell->SpellType()] = icon;
  return navSpellIconDict_;
}

void RulesUiController::GotoNavPage() {
  if (!pageFsmController) return;
  TryToInvokeOnGotoWhileInactive();
  pageFsmController->GotoStateAt(NavStateIndex);
}

void RulesUiController::GotoSpellPage(SpellType spellType) {
  const auto& pages = SpellPageDict();
  const auto page = pages.find(spellType);
  if (!pageFsmController || page == pages.end() || !page->second) {
    engine::Log::WarningFormat(this, "Failed to {0}: type = {1}", "GotoSpellPage", spellType);
    return;
  }
  // Raised before the state changes: if a listener activates the screen and OnEnable runs at once,
  // HandlePageBegan is already subscribed when the page begins.
  TryToInvokeOnGotoWhileInactive();
  pageFsmController->GotoState(page->second.get());
}

void RulesUiController::GotoPreviousPage() {
  if (!pageFsmController) return;
  const int index = pageFsmController->GetCurrentStateIndex();
  if (index == NavStateIndex) return;
  // With 5 states, index 1 or -1 leads to 4, and index 3 leads to 2.
  if (index == NavStateIndex + 1 || index < 0)
    pageFsmController->GotoStateAt(pageFsmController->StatesCount() - 1);
  else
    pageFsmController->GotoStateAt(index - 1);
}

void RulesUiController::GotoNextPage() {
  if (!pageFsmController) return;
  const int index = pageFsmController->GetCurrentStateIndex();
  // With 5 states, index 4 wraps to 1, while -1 (no page) leads to 0, the navigation page.
  if (index < pageFsmController->StatesCount() - 1)
    pageFsmController->GotoStateAt(index + 1);
  else
    pageFsmController->GotoStateAt(NavStateIndex + 1);
}

void RulesUiController::TryToInvokeOnGotoWhileInactive() {
  if (!gameObject()->activeInHierarchy()) onGotoWhileInactive.Invoke();
}

void RulesUiController::OnEnable() {
  // After each enable the ring should jump to an already chosen icon instead of easing from its
  // old angles.
  navRingRotaterNeedInstantUpdate = true;
  if (pageFsmController) {
    // The machine is remembered so that OnDisable unsubscribes from this one, even if
    // pageFsmController has been reassigned meanwhile.
    followed_ = pageFsmController;
    followed_->FiniteStateMachine()->StateBegin.Add(this, &RulesUiController::HandlePageBegan);
  }
  StartRoutine(TurnRingAtFrameEnds());
}

void RulesUiController::OnDisable() {
  if (followed_ && followed_->IsInitialized())
    followed_->FiniteStateMachine()->StateBegin.Remove(this, &RulesUiController::HandlePageBegan);
  followed_ = nullptr;
}

// The state id passed by the event is ignored; the page is found from the controller's current
// index, which also indexes States().
void RulesUiController::HandlePageBegan(int) {
  if (!pageFsmController) return;
  const int index = pageFsmController->GetCurrentStateIndex();
  SpellSetting* openSpell = nullptr;
  bool onSpellPage = false;
  if (index != NavStateIndex && index >= 0) {
    onSpellPage = true;
    if (GoFsmState* page = pageFsmController->States()[static_cast<std::size_t>(index)].get())
      openSpell = SpellSetting::FindByShortId(page->gameObject()->name());
  }
  // Every mapped icon is written, not just the match, so the previous choice is cleared. On the
  // navigation page, or on a page that names no spell, they all end up unchosen and the ring
  // drifts back to its default angles.
  for (const auto& [type, icon] : NavSpellIconDict())
    if (icon) icon->SetIsChosen(onSpellPage && openSpell && icon->SpellType() == openSpell->SpellType());
}

// Runs each frame, not only on page changes, because the smoothed rotation needs repeated updates
// to reach its target.
engine::Routine RulesUiController::TurnRingAtFrameEnds() {
  for (;;) {
    co_await engine::WaitForEndOfFrame();
    UpdateRing();
  }
}

void RulesUiController::UpdateRing() {
  // Returning here leaves the instant flag set, so the jump is kept until a ring exists.
  if (!navRingRotater.ringTransform) return;
  const engine::Transform* chosen = nullptr;
  for (const auto& [type, icon] : NavSpellIconDict()) {
    if (icon && icon->IsChosen()) {
      chosen = icon->transform();
      break;
    }
  }
  navRingRotater.UpdateRotation(chosen, navRingRotaterNeedInstantUpdate);
  // Cleared even when no icon was chosen, in which case UpdateRotation ignored the flag and a
  // later choice eases in.
  navRingRotaterNeedInstantUpdate = false;
}

// ---- The icons -----------------------------------------------------------------------------------

RulesUiSpellIcon::RulesUiSpellIcon() { RegisterMessage("GotoSpellPage", &RulesUiSpellIcon::GotoSpellPage); }

wx::SpellType RulesUiSpellIcon::SpellType() {
  if (!getSpellTypeBySprite) return spellType;
  const auto* image = GetComponent<engine::Image>();
  const engine::Sprite* sprite = image ? image->sprite() : nullptr;
  if (!sprite) {
    engine::Log::WarningFormat(this, "{0} has no Image, cannot {1}", this, "getSpellTypeBySprite");
  } else if (SpellSetting* spell = SpellSetting::FindByShortId(sprite->name())) {
    spellType = spell->SpellType();
  } else {
    engine::Log::Warning("Failed to find SpellSetting by sprite name: " + sprite->name(), this);
  }
  // Cleared on failure too, so the warning appears once and the icon keeps its stored spellType. A
  // sprite swapped in later is not read.
  getSpellTypeBySprite = false;
  return spellType;
}

// An explicit type also cancels the pending sprite lookup, which would otherwise overwrite it at
// the next read.
void RulesUiSpellIcon::SetSpellType(wx::SpellType value) {
  spellType = value;
  getSpellTypeBySprite = false;
}

void RulesUiSpellIcon::SetSpellTypeBySetting(SpellSetting* setting) {
  if (setting) SetSpellType(setting->SpellType());
}

// A null effect, or one without a spell, leaves both the stored type and the pending sprite lookup
// as they were.
void RulesUiSpellIcon::SetSpellTypeByEffect(Effect* effect) {
  if (SpellSetting* spell = effect ? effect->Spell() : nullptr) SetSpellType(spell->SpellType());
}

void RulesUiSpellIcon::GotoSpellPage() {
  if (RulesUiController* rules = RulesUiController::Instance()) rules->GotoSpellPage(SpellType());
}

}  // namespace wx
