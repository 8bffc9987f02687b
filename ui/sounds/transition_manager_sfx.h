#pragma once
// The sounds of a transition manager's moves: a sound when the in or out move really begins
// (after a delay of its own when set) and one when it completes. Instant moves are silent, and
// so is a repeated completion of a manager already in (or out).
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "media/audio/audio_clip_setting.h"
#include "transitions/transition_manager.h"

namespace wx {

class TransitionManagerSfx : public engine::Behaviour {
 public:
  // None: the manager on this object.
  engine::Ref<TransitionManager> transition;
  // Seconds after the in move begins; 0 or less: at once.
  float inSoundDelay = 0;
  AudioClipSetting inSound;
  AudioClipSetting inCompletedSound;
  float outSoundDelay = 0;
  AudioClipSetting outSound;
  AudioClipSetting outCompletedSound;

  void Awake() override;
  void OnDestroy() override;

 private:
  using StateTypes = TransitionManager::StateTypes;
  void OnInStarted(TransitionManager*, bool isInstant, StateTypes) { Started(true, isInstant); }
  void OnOutStarted(TransitionManager*, bool isInstant, StateTypes) { Started(false, isInstant); }
  void OnInCompleted(TransitionManager*, bool isInstant, StateTypes prev);
  void OnOutCompleted(TransitionManager*, bool isInstant, StateTypes prev);
  void Started(bool isIn, bool isInstant);
  static engine::Routine PlayAfterDelay(engine::Ref<TransitionManagerSfx> self, bool isIn);

  engine::Ref<TransitionManager> listened_;
  // The pending delayed sound of each direction.
  engine::RoutineHandle delayedIn_;
  engine::RoutineHandle delayedOut_;
};

}  // namespace wx
