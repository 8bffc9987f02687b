#pragma once
// A restart point: a game mode, the story level being played in it, and a snapshot of the match.
// Restart points are cached during play and copied to and pasted from the clipboard as this
// record's JSON text.
#include <optional>
#include <string>

#include "duel/game_context.h"
#include "duel/saves/match_save_data.h"
#include "engine/json.h"

namespace wx {

struct GameModeSaveData {
  wx::GameMode gameMode = wx::GameMode::Story;
  // The asset name of the story level; empty outside the story.
  std::string storyLevelName;
  std::optional<MatchSaveData> matchSaveData;

  // Plays the match again: the game mode, then the story level, then the running match's save
  // becomes the snapshot, then the duel scene (kDuelScene) is loaded in place of the current ones, where the
  // match saver resumes it.
  void LoadGame() const;
  // The record's JSON text on the clipboard.
  void CopyToClipboard() const;

  // The first field the game cannot take (the game mode, a story level name that is too long or
  // names no level of the story, or the snapshot's, prefixed with "matchSaveData."); success when
  // there is none.
  engine::Status Check() const;

  bool operator==(const GameModeSaveData&) const = default;
};
ENGINE_JSON_FIELDS(GameModeSaveData, gameMode, storyLevelName, matchSaveData);

}  // namespace wx
