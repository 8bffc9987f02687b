/*
 * Tests the source before each frame wait, so one already silent costs no frame.
 */
#include "flow/commands/wait_audio_command.h"

namespace wx {

engine::Routine WaitAudioCommand::RoutineCommand() {
  while (audioSource && audioSource->isPlaying()) co_await engine::NextFrame();
}

}  // namespace wx
