/*
 * Advances a playback time by the world's frame delta and raises the player's events from Update.
 */
#include "engine/render/video_player.h"

#include <cmath>

#include "engine/world.h"

namespace engine {

void VideoPlayer::Play() {
  if (playing_) return;
  playing_ = true;
  startPending_ = true;
}

void VideoPlayer::Stop() {
  playing_ = false;
  startPending_ = false;
  time_ = 0;
}

void VideoPlayer::OnEnable() {
  if (playOnAwake) Play();
}

void VideoPlayer::Update() {
  if (!playing_) return;
  if (startPending_) {
    startPending_ = false;
    // The frame playback starts shows the first picture.
    started.Invoke(this);
    return;
  }
  const float delta = world().time().deltaTime();
  // Written as a negation so that a NaN delta also leaves the time alone.
  if (!(delta > 0)) return;
  time_ += delta;
  if (time_ < length) return;
  if (isLooping && length > 0) {
    // The overshoot carries over: with length 2, a time of 2.5 goes on at 0.5.
    time_ = std::fmod(time_, length);
  } else {
    time_ = length > 0 ? length : 0;
    playing_ = false;
  }
  loopPointReached.Invoke(this);
}

}  // namespace engine
