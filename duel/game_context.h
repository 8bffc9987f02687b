#pragma once
// Which game mode is being played, kept across scenes and sessions in two saved values of the
// settings asset "game_context": the local match name and the opponent type. The mode is derived
// from them, and setting a mode writes both.
#include <string>

#include "duel/creature_behaviour.h"
#include "engine/enum_names.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "persistence/values/savable_int_asset.h"
#include "persistence/values/savable_string_asset.h"

namespace wx {

class GameLevel;

// 2 to 4 are not used.
enum class GameMode { Story = 0, Encounter = 1, AiVs = 5, LocalVs = 6, RemoteVs = 7 };
ENGINE_NAMESPACE_ENUM_NAMES(GameMode, "GameMode", Story, Encounter, AiVs, LocalVs, RemoteVs)

class GameContext : public engine::Asset {
 public:
  static constexpr const char* kResourcePath = "game_context";
  // The local match names of the modes that have one.
  static constexpr const char* kStoryMatchName = "story";
  static constexpr const char* kEncounterMatchName = "encounter";
  static constexpr const char* kAiVsMatchName = "vs_ai";
  static constexpr const char* kLocalVsMatchName = "local_match";

  using Asset::Asset;

  // The key of the local match save; empty in the online mode.
  engine::Ref<SavableStringAsset> localMatchName;
  // Who drives the opponent, a CreatureBehaviourType value; the opponent's behaviour selector
  // reads the same saved value.
  engine::Ref<SavableIntAsset> opponentType;

  // Loaded on first use; a missing asset is warned about at each read.
  static GameContext* Instance();

  // Without the asset or its saved value: empty, and setting does nothing.
  static std::string LocalMatchName();
  static void SetLocalMatchName(std::string value);
  // Without the asset or its saved value: Ai, and setting does nothing.
  static CreatureBehaviourType OpponentType();
  static void SetOpponentType(CreatureBehaviourType value);
  // RemoteVs and LocalVs by the opponent type; otherwise Story, Encounter or AiVs by the local
  // match name.
  static wx::GameMode GameMode();
  // Writes the mode's match name, then its opponent type; a value outside the modes changes
  // nothing.
  static void SetGameMode(wx::GameMode mode);
  // The story's current level in the Story mode; none otherwise.
  static GameLevel* PlayingGameLevel();
};

}  // namespace wx
