/*
 * Moves between idle and confirming, on clicks and on the time-out, with SetIsConfirming as the
 * one place that changes state.
 */
#include "ui/buttons/generic_button_click_confirmer.h"

#include "engine/world.h"
#include "ui/buttons/generic_button.h"

namespace wx {

void GenericButtonClickConfirmer::SetIsConfirming(bool value) {
  if (isConfirming != value) {
    isConfirming = value;
    (value ? onConfirmStart : onConfirmStop).Invoke();
  }
  confirmTimeElapsed = 0;
}

void GenericButtonClickConfirmer::OnEnable() {
  listened_ = GetComponent<GenericButton>();
  if (listened_) listened_->Clicked.Add(this, &GenericButtonClickConfirmer::HandleClicked);
  SetIsConfirming(false);
}

void GenericButtonClickConfirmer::OnDisable() {
  if (listened_) listened_->Clicked.Remove(this, &GenericButtonClickConfirmer::HandleClicked);
  listened_ = nullptr;
  SetIsConfirming(false);
}

void GenericButtonClickConfirmer::HandleClicked(GenericButton*) {
  if (isConfirming) {
    // Raised before the state goes back, so its listeners still see isConfirming true and
    // onConfirmStop follows.
    onConfirmedClick.Invoke();
    SetIsConfirming(false);
  } else {
    SetIsConfirming(true);
  }
}

void GenericButtonClickConfirmer::Update() {
  if (!isConfirming) return;
  confirmTimeElapsed += world().time().unscaledDeltaTime();
  // With a delay of 1 and frames of 0.4 s the sum goes 0.4, 0.8, 1.2, and the third update stops
  // confirming.
  if (confirmTimeElapsed >= timeOutDelay) SetIsConfirming(false);
}

}  // namespace wx
