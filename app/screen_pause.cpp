/*
 * Freezes the game through an object that is created the first time the screen cannot be drawn and
 * is switched on and off from then on.
 */
#include "app/screen_pause.h"

#include "motion/scene/hang_on_game.h"

namespace wx {

ScreenPause::~ScreenPause() {
  engine::WorldScope scope(world_);
  if (holder_) world_.DestroyImmediate(holder_.get());
}

void ScreenPause::SetDrawable(bool drawable) {
  engine::WorldScope scope(world_);
  if (drawable && !holder_) return;
  if (!holder_) {
    engine::GameObject* holder = world_.CreateGameObject(kObjectName);
    // Inactive during the setup, so that disableUiInput is already cleared when the object is
    // first switched on.
    holder->SetActive(false);
    auto* pause = holder->AddComponent<HangOnGame>();
    pause->disableUiInput = false;
    world_.DontDestroyOnLoad(holder);
    holder_ = holder;
  }
  holder_->SetActive(!drawable);
}

bool ScreenPause::paused() const { return holder_ && holder_->activeSelf(); }

}  // namespace wx
