#pragma once
// The story's content: the storage "story_levels" and its five levels under "Levels", each a duel
// of its own (the opponent, the boards where the level wants them, the arena, the goals and the
// hint with what finishes it, the stamp it gives), the mountains of the map with a marker for
// each level, and the pages of the opening and the ending with their pictures, in Chinese and
// English.
#include <span>
#include <string>

#include "engine/resources.h"
#include "game/story_pictures.h"
#include "localization/localized_text.h"
#include "progression/cutscene_info.h"

namespace wx {

// The texts of the story's scenes (the map, the pages, the story's labels in the duel).
inline constexpr const char* kStoryTextsFolder = "Texts/Story/";

// One mountain of the map: its name and its markers from the foot up, the last one its summit.
struct StoryMountain {
  const char* name;  // the text's name in kStoryTextsFolder
  // The texts' names of the markers; all but the last stand for a level, in the story's order.
  std::span<const char* const> markers;
};
std::span<const StoryMountain> StoryMountains();

// A cut-scene's page: a text and a picture with its caption.
struct StoryPage {
  CutsceneInfo::CutsceneType type;
  int mountainIndex;
  int levelIndex;
  const char* text;     // the text's name in kStoryTextsFolder
  const char* picture;  // the picture's caption, likewise
  StoryPicture drawing;
};
// The page of the cut-scene at that place, none when it has none.
const StoryPage* StoryPageOf(const CutsceneInfo& cutscene);

// The story's text of that name in the current language's asset.
LocalizedText StoryTextOf(const std::string& name);

// Registers the storage, the levels and the story's texts. After the environments, which the
// levels' arenas are.
void RegisterStoryContent(engine::Resources& resources);

}  // namespace wx
