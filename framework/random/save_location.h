#pragma once
// Where a saved value lives. The framework names the places; the persistence subsystem serves
// them (its saved values, and the randomizer memories once it has installed their store).
#include "engine/enum_names.h"

namespace wx {

// Any other value behaves like Preferences.
enum class SaveLocation {
  Runtime = -1,     // memory only, lost at exit
  Preferences = 0,  // the platform preferences store, under the save key
  SaveData = 1,     // a given save document, else the save file's current one
};
ENGINE_NAMESPACE_ENUM_NAMES(SaveLocation, "SaveLocation", Runtime, Preferences, SaveData)

}  // namespace wx
