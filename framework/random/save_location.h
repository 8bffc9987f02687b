#pragma once
// Where a saved value lives. Only Runtime is served so far: the save document and the preferences
// store arrive with the persistence subsystem, and until then values asked for there are kept for
// the run only (with a warning).
#include "engine/enum_names.h"

namespace wx {

enum class SaveLocation {
  Runtime = -1,     // memory only, lost at exit
  Preferences = 0,  // the platform preferences store, under the save key
  SaveData = 1,     // a given save document, else the save file's current one
};
ENGINE_NAMESPACE_ENUM_NAMES(SaveLocation, "SaveLocation", Runtime, Preferences, SaveData)

}  // namespace wx
