/*
 * Describes the current level as a text and as a number, and sends the text as an analytics event.
 * CurrentLevelName and CurrentLevelIndex both start from the game mode, then add a detail from the
 * story storage or the saved reputation; the name also knows the lobby. When the detail is missing
 * both fall back to the mode alone, and only the name logs a warning.
 */
#include "progression/level_analytics.h"

#include <algorithm>
#include <cctype>

#include "engine/analytics.h"
#include "engine/log.h"
#include "progression/encounter_save_data.h"
#include "progression/story_game_level_storage.h"

namespace wx {

namespace {
// As the encounters read it from the save.
int ReputationOf(const SavableIntAsset& reputation) {
  // A saved value below 0 counts as 0 and one above the maximum as the maximum, so the name and
  // the index agree on a damaged save.
  return std::clamp(reputation.Value(), 0, EncountersSaveData::kMaxReputation);
}
}  // namespace

RemoteMatchType EosLobbyAttributeUtilities::GetMatchTypeFromLobby(const engine::Lobby* lobby) {
  return lobby && lobby->bucketId != kRandomBucketId ? RemoteMatchType::CustomizedMatch : RemoteMatchType::RandomMatch;
}

std::string LevelAnalytics::CurrentLevelName() const {
  const wx::GameMode mode = CurrentGameMode();
  std::string detail;
  switch (mode) {
    case wx::GameMode::RemoteVs: {
      engine::LobbyManager* lobbies = engine::LobbyManager::Instance();
      if (lobbies && lobbies->currentLobby) {
        detail =
            std::string(engine::EnumName(EosLobbyAttributeUtilities::GetMatchTypeFromLobby(&*lobbies->currentLobby)));
      } else {
        engine::Log::WarningFormat(this, "Failed to get {0} from current Lobby: {1}", "RemoteMatchType", "");
      }
      break;
    }
    case wx::GameMode::Encounter:
      if (encounterReputation)
        detail = std::to_string(ReputationOf(*encounterReputation));
      else
        engine::Log::Warning("encounterReputation is null.", this);
      break;
    case wx::GameMode::Story: {
      StoryGameLevelStorage* storage = StoryGameLevelStorage::Instance();
      GameLevel* level = storage ? storage->CurrentLevel() : nullptr;
      if (level)
        detail = level->name();
      else
        engine::Log::Warning("Failed to get story level name.", this);
      break;
    }
    default:
      break;
  }
  std::string name(engine::EnumName(mode));
  // The cast to unsigned char is needed because tolower is undefined for negative chars. The
  // detail is appended afterwards and keeps its case.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return detail.empty() ? name : name + " " + detail;
}

int LevelAnalytics::CurrentLevelIndex() const {
  const wx::GameMode mode = CurrentGameMode();
  // The reputation comes from the save: the sum is kept in 64 bits and saturated.
  long long index = static_cast<long long>(mode) * 1000;
  // Adds the place within the mode: a mode value of 2 and a reputation of 12 give 2012.
  if (mode == wx::GameMode::Story) {
    if (StoryGameLevelStorage* storage = StoryGameLevelStorage::Instance()) index += storage->CurrentLevelIndex();
  } else if (mode == wx::GameMode::Encounter && encounterReputation) {
    index += ReputationOf(*encounterReputation);
  }
  if (index > INT32_MAX) return INT32_MAX;
  if (index < INT32_MIN) return INT32_MIN;
  return static_cast<int>(index);
}

void LevelAnalytics::LevelCompleted() {
  engine::Analytics& analytics = engine::Analytics::Current();
  analytics.RecordEvent({kEventName, {{kLevelNameParameter, CurrentLevelName()}}});
  analytics.Flush();
}

void LevelAnalytics::LogInfo() const {
  engine::Log::InfoFormat(this, "{0}, {1}", CurrentLevelName(), CurrentLevelIndex());
}

}  // namespace wx
