/*
 * Registers Save under its name at construction, so a message can trigger the preferences
 * write-back and flush.
 */
#include "persistence/values/preferences_agent.h"

#include "persistence/values/preferences_json_object_saver.h"

namespace wx {

PreferencesAgent::PreferencesAgent() { RegisterMessage("Save", &PreferencesAgent::Save); }

void PreferencesAgent::Save() { PreferencesJsonObjectSaver::SaveJsonObjectsToDisk(); }

}  // namespace wx
