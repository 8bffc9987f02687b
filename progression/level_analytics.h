#pragma once
// The analytics event of a finished match: "levelCompleted" with the level's name, made of the
// game mode (lower case) and its detail: the story level's asset name, the encounter reputation,
// or the kind of online match.
#include <string>

#include "duel/game_context.h"
#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/lobby.h"
#include "engine/object.h"
#include "persistence/values/savable_int_asset.h"

namespace wx {

enum class RemoteMatchType { RandomMatch = 0, CustomizedMatch = 1 };
ENGINE_NAMESPACE_ENUM_NAMES(RemoteMatchType, "RemoteMatchType", RandomMatch, CustomizedMatch)

namespace EosLobbyAttributeUtilities {
inline constexpr const char* kRandomBucketId = "random";
// An invite code's lobby is a customized match; a random one, or none, a random match.
RemoteMatchType GetMatchTypeFromLobby(const engine::Lobby* lobby);
}  // namespace EosLobbyAttributeUtilities

class LevelAnalytics : public engine::Behaviour {
 public:
  static constexpr const char* kEventName = "levelCompleted";
  static constexpr const char* kLevelNameParameter = "levelName";

  // The saved encounter reputation.
  engine::Ref<SavableIntAsset> encounterReputation;

  static wx::GameMode CurrentGameMode() { return GameContext::GameMode(); }
  // "story level_03", "encounter 12", "aivs", "remotevs CustomizedMatch"; the bare mode when the
  // detail cannot be had (with a warning).
  std::string CurrentLevelName() const;
  // For logs: the mode's value times 1000 plus the story level's place or the reputation.
  int CurrentLevelIndex() const;
  // Records the event and sends it.
  void LevelCompleted();
  void LogInfo() const;
};

}  // namespace wx
