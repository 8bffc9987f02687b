#pragma once
// Plays a video of a length on the game clock; nothing is decoded or drawn here. Playing raises
// `started` at the next frame step; reaching the end (or, looping, each pass over it) raises
// `loopPointReached`. A player that is not looping stops at its end.
#include "engine/component.h"
#include "engine/event.h"

namespace engine {

class VideoPlayer : public Behaviour {
 public:
  // Seconds of video.
  float length = 1;
  bool isLooping = false;
  bool playOnAwake = false;

  Event<VideoPlayer*> started;
  Event<VideoPlayer*> loopPointReached;

  bool isPlaying() const { return playing_; }
  // Seconds into the video.
  float time() const { return time_; }

  void Play();
  void Pause() { playing_ = false; }
  void Stop();

  void OnEnable() override;
  void Update() override;

 private:
  bool playing_ = false;
  bool startPending_ = false;
  float time_ = 0;
};

}  // namespace engine
