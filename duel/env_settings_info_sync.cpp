/*
 * Sends the actor's texts and preview to the listeners, or null for all three without an actor; an
 * unknown id shows the storage's first environment.
 */
#include "duel/env_settings_info_sync.h"

#include "duel/env_settings_storage.h"

namespace wx {

void EnvSettingsInfoSync::SetActorById(int id) {
  SetActor(EnvSettingsStorage::GetEnvSettingsByType(static_cast<EnvType>(id)));
}

void EnvSettingsInfoSync::SyncInfo() {
  EnvSettings* env = Actor().get();
  title.Invoke(env ? &env->title : nullptr);
  description.Invoke(env ? &env->description : nullptr);
  preview.Invoke(env ? env->Preview() : nullptr);
}

}  // namespace wx
