/*
 * Passes the Began and Ended events of one state on to scene events while the trigger is enabled.
 * Listen takes off the old handlers before it adds new ones, so repeated calls leave one
 * registration. A stored frame number keeps a begin reported at enable from being reported again
 * in that frame.
 */
#include "flow/fsm/go_fsm_state_event_trigger.h"

#include <any>

#include "engine/game_object.h"
#include "engine/world.h"

namespace wx {

GoFsmStateEventTrigger::GoFsmStateEventTrigger() {
  // The argument must hold exactly a Ref to a Transform; other content is ignored.
  RegisterMessage("SetStateByTransform", MessageHandler([](engine::Object& self, const std::any& arg) {
                    if (const auto* target = std::any_cast<engine::Ref<engine::Transform>>(&arg))
                      static_cast<GoFsmStateEventTrigger&>(self).SetStateByTransform(target->get());
                  }));
}

void GoFsmStateEventTrigger::SetState(GoFsmState* state) {
  if (goFsmState == state) return;
  StopListening();
  goFsmState = state;
  if (goFsmState && isActiveAndEnabled()) Listen();
}

void GoFsmStateEventTrigger::SetStateByTransform(const engine::Transform* target) {
  if (!engine::IsAlive(target)) return;
  SetState(target->gameObject()->GetComponent<GoFsmState>());
}

void GoFsmStateEventTrigger::OnEnable() {
  timeFrameInvokedBeganByIsCurrentState = -1;
  if (!goFsmState) return;
  Listen();
  if (goFsmState->IsCurrent()) {
    HandleBegan(goFsmState.get());
    // Stored after the call, since HandleBegan returns early when the field equals the current
    // frame.
    timeFrameInvokedBeganByIsCurrentState = world().time().frameCount();
  }
}

void GoFsmStateEventTrigger::OnDisable() { StopListening(); }

void GoFsmStateEventTrigger::Reset() {
  if (!goFsmState) goFsmState = GetComponent<GoFsmState>();
}

void GoFsmStateEventTrigger::Listen() {
  StopListening();
  if (!goFsmState) return;
  listened_ = goFsmState;
  goFsmState->Began.Add(this, &GoFsmStateEventTrigger::HandleBegan);
  goFsmState->Ended.Add(this, &GoFsmStateEventTrigger::HandleEnded);
}

void GoFsmStateEventTrigger::StopListening() {
  // Removal goes by listened_, because goFsmState is public and may have been pointed elsewhere
  // since Listen.
  if (listened_) {
    listened_->Began.Remove(this, &GoFsmStateEventTrigger::HandleBegan);
    listened_->Ended.Remove(this, &GoFsmStateEventTrigger::HandleEnded);
  }
  listened_.reset();
}

void GoFsmStateEventTrigger::HandleBegan(GoFsmState* /*state*/) {
  if (timeFrameInvokedBeganByIsCurrentState == world().time().frameCount()) return;
  onBegin.Invoke();
}

void GoFsmStateEventTrigger::HandleEnded(GoFsmState* /*state*/) {
  // Clearing the mark lets a state that ends and begins again in the same frame fire onBegin
  // again.
  timeFrameInvokedBeganByIsCurrentState = -1;
  onEnd.Invoke();
}

}  // namespace wx
