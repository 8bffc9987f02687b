/*
 * Turns the actor's load count into a float for scenes, with 0 as the value when there is no
 * actor.
 */
#include "persistence/document/save_file_number_sync.h"

namespace wx {

float SaveFileNumberSync::MaxValueAsFloat() const { return numberType == NumberType::LoadedTimes ? 2147483648.f : 1.f; }

float SaveFileNumberSync::SyncValue() {
  const ActorType saveFile = Actor();
  if (!saveFile || numberType != NumberType::LoadedTimes) return 0;
  return static_cast<float>(saveFile->LoadedTimes());
}

}  // namespace wx
