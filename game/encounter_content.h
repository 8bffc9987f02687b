#pragma once
// The content of the encounter mode: the records with the reputation (which starts at 0), the
// stamps that a won encounter earns (eight kinds, each a coloured shape with an element's glyph
// and a caption in Chinese and English), the tray's storage of stamps won and the canvas's
// storage of stamps placed; and what an encounter's duel does at its start and its end.
#include "engine/resources.h"
#include "localization/localized_text.h"

namespace wx {

class Creature;

inline constexpr const char* kEncounterReputationPath = "Save/Values/encounter_reputation";
inline constexpr const char* kWonStampsPath = "Stamp Storages/won_stamps";
// The folder of the stamps won (each under its name, "fire_seal" among them).
inline constexpr const char* kWinStampAssetsPath = "Stamp/Assets/Win";
inline constexpr const char* kPlacedStampsPath = "Stamp Storages/placed_stamps";
inline constexpr int kEncounterReputationDefault = 0;

void RegisterEncounterContent(engine::Resources& resources);

// The texts of the encounter screens, by name: "encounters", "reputation" ({0} the value),
// "play", "stamps", "ladder", "tray", "canvas", "keys" (placing a stamp by the keys), "back".
LocalizedText EncounterTextOf(const char* name);

// In the encounter mode: a new opponent whose difficulty follows the reputation, and the match
// set up with it. False in any other mode.
bool SetUpEncounterMatch();
// In the encounter mode, at the end of a match (once): its result is recorded and a win earns a
// stamp.
void RecordEncounterResult(bool won);

}  // namespace wx
