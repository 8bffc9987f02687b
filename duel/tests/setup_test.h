#pragma once
// What the match set-up tests share: the match tests' two creatures, each with an element source,
// in a scene with a round controller that does not play by itself, and the game context asset
// with its two saved values in memory, and a save file for what is kept in the save document.
#include <string>

#include "duel/env_settings.h"
#include "duel/env_type.h"
#include "duel/game_context.h"
#include "duel/game_resources.h"
#include "duel/round_controller.h"
#include "duel/tests/match_test.h"
#include "duel/tests/runtime_game_context.h"
#include "persistence/document/save_file.h"
#include "persistence/values/savable_int_asset.h"
#include "persistence/values/savable_string_asset.h"
#include "progression/lockable_object_list.h"
#include "rules/board/elements_source.h"

namespace wx::duel_test {

class SetupTest : public MatchTest {
 protected:
  SetupTest() {
    world().resources().CreateAt<SaveFile>("Save/save", "save");
    CreateRuntimeGameContext(world().resources());
    for (Creature* creature : {player, enemy}) creature->gameObject()->AddComponent<wx::ElementsSource>();
    rounds->SetAutoPlayOnStart(false);
    Tick();
  }

  // An environment asset of the type, named after it, in the environments' resource folder.
  EnvSettings* MakeEnv(EnvType type) {
    const std::string name(engine::EnumName(type));
    auto* env = world().resources().CreateAt<EnvSettings>(std::string(EnvSettings::kResourceFolder) + "/" + name, name);
    env->envType = type;
    return env;
  }
  // The scene's game resources, with an empty list of lockable environments.
  GameResources* MakeGameResources() {
    engine::GameObject* object = Make("game resources");
    object->SetTag(GameResources::kTag);
    auto* resources = object->AddComponent<GameResources>();
    resources->lockableEnvList = world().resources().Create<LockableObjectList>("lockable envs");
    return resources;
  }
  // Every tile's element, in the board's order.
  static std::string Tiles(Creature* creature) {
    std::string tiles;
    for (const auto& tile : creature->ElementsBoard()->buttons)
      tiles += tile ? std::string(engine::EnumName(tile->ElementType())).substr(0, 2) + " " : "-- ";
    return tiles;
  }

  VsGameRoundController* rounds = MakeRoundController();
};

}  // namespace wx::duel_test
