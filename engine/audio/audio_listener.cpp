/*
 * Forwards to the current world's AudioOutput, which holds the state, so these calls work without
 * any listener in the scene.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_output.h"

namespace engine {

float AudioListener::volume() { return AudioOutput::Current().volume(); }
void AudioListener::SetVolume(float volume) { AudioOutput::Current().SetVolume(volume); }
bool AudioListener::pause() { return AudioOutput::Current().paused(); }
void AudioListener::SetPause(bool paused) { AudioOutput::Current().SetPaused(paused); }

}  // namespace engine
