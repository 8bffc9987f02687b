#pragma once
// What the duel tests share: two creatures facing each other, each played by a remote player's
// turn behaviour on a child object, with their stats started.
#include <limits>
#include <string>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/game_controller.h"
#include "duel/remote_mage_behaviour.h"
#include "duel/round_controller.h"
#include "engine/game_object.h"
#include "engine/testing/fixture.h"
#include "framework/numbers/int_behaviour.h"
#include "rules/spells/spell_setting.h"
#include "rules/spells/tactics_type.h"

namespace wx::duel_test {

class DuelTest : public engine::testing::EngineTest {
 protected:
  DuelTest() {
    player->opponent = enemy;
    enemy->opponent = player;
    enemy->index = 1;
    enemy->id = 1;
    Tick();  // the stats start with full hit points
  }

  Creature* MakeCreature(const std::string& name) {
    // Built inactive and then switched on, as a scene is loaded: the creature is enabled with its
    // behaviour in place.
    engine::GameObject* body = Make(name);
    body->SetActive(false);
    body->SetTag(Creature::kTag);
    auto* creature = body->AddComponent<Creature>();
    Make(name + " turns", body)->AddComponent<RemoteMageBehaviour>();
    body->SetActive(true);
    return creature;
  }
  // A spell whose steps take `step` seconds each: conjure, cast, and the end after the impact.
  SpellSetting* MakeSpell(const std::string& name, TacticsType tactics = TacticsType::Attack, float step = 0.5f) {
    auto* spell = world().resources().CreateAt<SpellSetting>("Spells/" + name, name);
    spell->title = LocalizedText(name);
    spell->tacticsType = tactics;
    spell->conjureTime = step;
    spell->castTime = step;
    spell->spellCastEndDelayAfterImpact = step;
    return spell;
  }
  // The scene's game controller with a round controller of the two creatures, player first,
  // each in a faction of its own, with its round number and operation count. Built inactive and
  // then switched on, as a scene is loaded; it plays by itself after its delay unless told not to.
  VsGameRoundController* MakeRoundController() {
    engine::GameObject* controllerObject = Make("GameController");
    controllerObject->SetActive(false);
    controllerObject->SetTag(GameController::kTag);
    controllerObject->AddComponent<GameController>();
    auto* rounds = controllerObject->AddComponent<VsGameRoundController>();
    rounds->factions = {{{player}}, {{enemy}}};
    for (engine::Ref<IntBehaviour>* number : {&rounds->roundNumber, &rounds->operationsCount}) {
      *number = controllerObject->AddComponent<IntBehaviour>();
      (*number)->maxValue = std::numeric_limits<int>::max();
    }
    controllerObject->SetActive(true);
    return rounds;
  }
  static RemoteMageBehaviour* Turns(Creature* creature) {
    return static_cast<RemoteMageBehaviour*>(creature->TurnBasedBehaviour());
  }

  Creature* player = MakeCreature("Player");
  Creature* enemy = MakeCreature("Enemy");
};

}  // namespace wx::duel_test
