#pragma once
// Waits until an audio source is no longer playing.
#include "engine/audio/audio_source.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "flow/commands/routine_command_behavior.h"

namespace wx {

class WaitAudioCommand : public RoutineCommandBehavior {
 public:
  // Required: without one (or once it is destroyed) the wait ends.
  engine::Ref<engine::AudioSource> audioSource;

 protected:
  engine::Routine RoutineCommand() override;
};

}  // namespace wx
