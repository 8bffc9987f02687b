#pragma once
// A JSON object of a save document that cannot be trusted (unreadable, or failing its reader's
// checks) is moved out of the way instead of being saved over: its text goes to the first free
// "<key>.bad" name among the document's JSON texts, where nothing of the game reads it.
#include <optional>
#include <string>

#include "engine/result.h"
#include "persistence/document/save_data.h"

namespace wx {

// The text stored under the key: the cached object's, else the stored one; none when absent.
std::optional<std::string> StoredJsonText(SaveData& document, const std::string& key);

// Moves the entry under the key aside; the name it went to, or an error when there is none free
// or nothing is stored.
engine::Result<std::string> KeepJsonObjectAside(SaveData& document, const std::string& key);

}  // namespace wx
