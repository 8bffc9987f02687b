#pragma once
// The content of the match set-up: one battle environment per environment type, the lockable
// list and the randomizer that picks among them, the choices saved per game mode, the battle and
// encounter configures, the player's default creature, and the alternatives of the random
// opponent generator.
#include "engine/resources.h"

namespace wx {

class CreatureConfigureGenerator;

// Resource paths of the set-up's assets.
inline constexpr const char* kLockableEnvListPath = "Lockables/lockable_envs";
inline constexpr const char* kEnvRandomizerPath = "Game Configures/env_randomizer";
inline constexpr const char* kBattleGameConfigurePath = "Game Configures/battle_game_configure";
inline constexpr const char* kEncounterGameConfigurePath = "Game Configures/encounter_game_configure";
inline constexpr const char* kEnvChoiceSaverPath = "Choices/env_choice";
inline constexpr const char* kSkinChoiceSaverPath = "Choices/skin_choice";
inline constexpr const char* kHpOffsetChoiceSaverPath = "Choices/hp_offset_choice";
inline constexpr const char* kActionPointsOffsetChoiceSaverPath = "Choices/action_points_offset_choice";
inline constexpr const char* kBoardLengthOffsetChoiceSaverPath = "Choices/board_length_offset_choice";

// Registers the set-up's assets in the current world. The skill spells are taken from the
// spells already registered ("Spells/..."); a spell that is not there leaves its skill out.
void RegisterEnvContent(engine::Resources& resources);

// Gives a generator of a scene the game's alternatives and name characters.
void SetupCreatureConfigureGenerator(CreatureConfigureGenerator& generator);

}  // namespace wx
