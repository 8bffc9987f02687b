#pragma once
// A duel of two computer opponents as a duel scene holds it, built in the current world: the
// spells of the five elements with their impact scripts and the settings of the effects they
// make; two creatures of 30 hit points, each with an element source, a spell caster, an operation
// detector, a board of two rows of seven tiles dealt from a tile template on its interface, and an
// AiMageBehaviour on a child object; and the game controller with the round controller of the
// two, the player first. Nothing plays until the first frame; the match starts by itself after
// the round controller's delay.
//
// Shared by the computer opponent's tests and benchmarks.
#include <limits>
#include <string>
#include <vector>

#include "duel/ai_mage_behaviour.h"
#include "duel/creature.h"
#include "duel/creature_action_cast_spell_settings.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_operation_detector.h"
#include "duel/creature_stats.h"
#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "framework/numbers/int_behaviour.h"
#include "motion/spawn/template_spawner.h"
#include "presentation/creature_ui.h"
#include "rules/board/elements_board.h"
#include "rules/board/elements_source.h"
#include "rules/board/spell_element_button.h"
#include "rules/effects/effect_setting.h"
#include "rules/spells/spell_caster.h"
#include "rules/spells/spell_impact_barrier.h"
#include "rules/spells/spell_impact_blazing_speed.h"
#include "rules/spells/spell_impact_fireball.h"
#include "rules/spells/spell_impact_sandstorm.h"
#include "rules/spells/spell_impact_shield.h"
#include "rules/spells/spell_impact_shield_power_max.h"
#include "rules/spells/spell_impact_sword.h"
#include "rules/spells/spell_impact_vine.h"
#include "rules/spells/spell_impact_water_bullet.h"
#include "rules/spells/spell_setting.h"
#include "rules/spells/tactics_type.h"
#include "ui/buttons/button_extended.h"

namespace wx::ai_test {

class AiDuel {
  // First, as every member below is made in it.
  engine::World& world_;

 public:
  // The frames a whole match may take before it is given up.
  static constexpr int kFrameLimit = 200000;

  explicit AiDuel(engine::World& world) : world_(world) {
    world_.resources().CreateAt<CreatureActionCastSpellSettings>(CreatureActionCastSpellSettings::kResourcePath,
                                                                 "cast_spell");
    tileTemplate = world_.resources().Create<engine::Prefab>("Element Button", &BuildTile);
    MakeSetting(EffectType::Barrier, barrierImpact)->effectImpactType = SpellSetting::SpellImpactType::InsideOut;
    MakeSetting(EffectType::BlazingSpeed, blazingImpact)->effectImpactType = SpellSetting::SpellImpactType::InsideOut;
    MakeSetting(EffectType::HealVine, treeImpact)->effectImpactType = SpellSetting::SpellImpactType::InsideOut;
    MakeSetting(EffectType::SpikyVine, thornImpact);
    MakeSetting(EffectType::Shield, shieldImpact);
    shieldImpact->powerMaxShieldAttackSpell = shieldAttack;

    player = MakeCreature("Player", 0);
    enemy = MakeCreature("Enemy", 1);
    player->opponent = enemy;
    enemy->opponent = player;
    rounds = MakeRoundController();
  }

  static AiMageBehaviour* Ai(Creature* creature) {
    return static_cast<AiMageBehaviour*>(creature->TurnBasedBehaviour());
  }
  static int Hp(Creature* creature) { return creature->Stats()->HpCurrent(); }
  // Both computers play with no pauses and their creatures' actions and the round changes take
  // no time: only the search's frames remain.
  void MakeInstant() {
    rounds->SetInstant(true);
    for (Creature* creature : {player, enemy}) {
      creature->ActionController().SetInstant(true);
      AiMageBehaviour* ai = Ai(creature);
      ai->selectElementsInterval = 0;
      ai->delayToConsumeElements = 0;
      ai->operationDelay = 0;
    }
  }

  SpellImpactScript* barrierImpact = MakeImpact<SpellImpactBarrier>("barrier impact");
  SpellImpactScript* sandstormImpact = MakeImpact<SpellImpactSandstorm>("sandstorm impact");
  SpellImpactScript* blazingImpact = MakeImpact<SpellImpactBlazingSpeed>("blazing speed impact");
  SpellImpactScript* fireballImpact = MakeImpact<SpellImpactFireball>("fireball impact");
  SpellImpactScript* treeImpact = MakeImpact<SpellImpactHealVine>("heal vine impact");
  SpellImpactScript* thornImpact = MakeImpact<SpellImpactSpikyVine>("spiky vine impact");
  SpellImpactShield* shieldImpact = MakeImpact<SpellImpactShield>("shield impact");
  SpellImpactScript* thrownShieldImpact = MakeImpact<SpellImpactShieldPowerMax>("thrown shield impact");
  SpellImpactScript* swordImpact = MakeImpact<SpellImpactSword>("sword impact");
  SpellImpactScript* bulletImpact = MakeImpact<SpellImpactWaterBullet>("water bullet impact");

  SpellSetting* barrier = MakeSpell("earth_in_barrier", ElementType::Earth, barrierImpact, TacticsType::Defence);
  SpellSetting* sandstorm = MakeSpell("earth_out_sandstorm", ElementType::Earth, sandstormImpact, TacticsType::Attack);
  SpellSetting* haste = MakeSpell("fire_in_haste", ElementType::Fire, blazingImpact, TacticsType::Enhance);
  SpellSetting* fireball = MakeSpell("fire_out_fireball", ElementType::Fire, fireballImpact, TacticsType::Attack);
  SpellSetting* tree = MakeSpell("wood_in_tree", ElementType::Wood, treeImpact, TacticsType::Heal);
  SpellSetting* thorn = MakeSpell("wood_out_thorn", ElementType::Wood, thornImpact, TacticsType::Weaken);
  SpellSetting* shield = MakeSpell("metal_in_shield", ElementType::Metal, shieldImpact, TacticsType::Defence);
  SpellSetting* shieldAttack =
      MakeSpell("metal_shield_attack", ElementType::Metal, thrownShieldImpact, TacticsType::Attack);
  SpellSetting* sword = MakeSpell("metal_out_sword", ElementType::Metal, swordImpact, TacticsType::Attack);
  // Cast for its tactics alone: it lands with no impact.
  SpellSetting* life = MakeSpell("water_in_life", ElementType::Water, nullptr, TacticsType::Heal);
  SpellSetting* bullet = MakeSpell("water_out_bullet", ElementType::Water, bulletImpact, TacticsType::Attack);

  engine::Prefab* tileTemplate = nullptr;
  Creature* player = nullptr;
  Creature* enemy = nullptr;
  VsGameRoundController* rounds = nullptr;

 private:
  // A tile as the scenes build it: a button with an icon.
  static void BuildTile(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<ButtonExtended>();
    engine::GameObject* icon = root.world().CreateGameObject<engine::RectTransform>("Icon", &root);
    icon->AddComponent<engine::Image>();
    auto* tile = root.AddComponent<SpellElementButton>();
    tile->iconRectTransform = static_cast<engine::RectTransform*>(icon->transform());
  }

  template <class T>
  T* MakeImpact(const std::string& name) {
    return world_.resources().Create<T>(name);
  }
  SpellSetting* MakeSpell(const std::string& name, ElementType element, SpellImpactScript* impact,
                          TacticsType tactics) {
    auto* spell = world_.resources().CreateAt<SpellSetting>("Spells/" + name, name);
    spell->title = LocalizedText(name);
    spell->elementType = element;
    spell->impactScript = impact;
    spell->tacticsType = tactics;
    spell->conjureTime = 0.5f;
    spell->castTime = 0.5f;
    spell->spellCastEndDelayAfterImpact = 0.5f;
    return spell;
  }
  EffectSetting* MakeSetting(EffectType type, SpellImpactScript* impact) {
    const std::string name = engine::ToText(type);
    auto* setting =
        world_.resources().CreateAt<EffectSetting>(std::string(EffectSetting::kResourcesFolder) + "/" + name, name);
    setting->type = type;
    setting->spellImpactScript = impact;
    return setting;
  }

  // Built inactive and then switched on, as a scene is loaded.
  Creature* MakeCreature(const std::string& name, int index) {
    engine::GameObject* body = world_.CreateGameObject(name);
    body->SetActive(false);
    body->SetTag(Creature::kTag);
    auto* creature = body->AddComponent<Creature>();
    creature->index = index;
    creature->id = index;
    creature->elementsSource = body->AddComponent<ElementsSource>();
    auto* caster = body->AddComponent<SpellCaster>();
    caster->spellGroupByElements.SetKeyValue(ElementType::Metal, {sword, shield});
    caster->spellGroupByElements.SetKeyValue(ElementType::Wood, {thorn, tree});
    caster->spellGroupByElements.SetKeyValue(ElementType::Water, {bullet, life});
    caster->spellGroupByElements.SetKeyValue(ElementType::Fire, {fireball, haste});
    caster->spellGroupByElements.SetKeyValue(ElementType::Earth, {sandstorm, barrier});
    body->AddComponent<CreatureOperationDetector>();
    engine::GameObject* uiObject = world_.CreateGameObject(name + " ui", body);
    auto* ui = uiObject->AddComponent<CreatureUi>();
    auto* board = world_.CreateGameObject(name + " board", uiObject)->AddComponent<ElementsBoard>();
    board->Spawner()->template_ = tileTemplate;
    board->SetOwner(creature);
    ui->board = board;
    creature->SetUi(ui);
    world_.CreateGameObject(name + " turns", body)->AddComponent<AiMageBehaviour>();
    body->SetActive(true);
    return creature;
  }

  VsGameRoundController* MakeRoundController() {
    engine::GameObject* controllerObject = world_.CreateGameObject("GameController");
    controllerObject->SetActive(false);
    controllerObject->SetTag(GameController::kTag);
    controllerObject->AddComponent<GameController>();
    auto* controller = controllerObject->AddComponent<VsGameRoundController>();
    controller->factions = {{{player}}, {{enemy}}};
    for (engine::Ref<IntBehaviour>* number : {&controller->roundNumber, &controller->operationsCount}) {
      *number = controllerObject->AddComponent<IntBehaviour>();
      (*number)->maxValue = std::numeric_limits<int>::max();
    }
    controllerObject->SetActive(true);
    return controller;
  }
};

// A match of two computers from the first round to a death, in a world of its own seeded with
// `seed`: every consumed selection (whose board, which elements), then how it ended: the frames,
// the rounds and both creatures' hit points.
inline std::vector<std::string> PlayWholeMatch(int seed) {
  engine::World world;
  engine::WorldScope scope(world);
  world.random().InitState(seed);
  AiDuel duel(world);
  duel.MakeInstant();
  std::vector<std::string> transcript;
  for (Creature* creature : {duel.player, duel.enemy})
    creature->ElementsBoard()->ElementsConsumed.Add(
        [&, creature](ElementsBoard*, ElementsBoard::ButtonList buttons, auto) {
          std::string line = creature->gameObject()->name() + ":";
          for (const auto& tile : buttons) line += " " + std::string(engine::EnumName(tile->ElementType()));
          transcript.push_back(line);
        });
  // The first frame starts the creatures' hit points; the match is over once a side is dead.
  int frame = 0;
  do {
    world.Tick(1.f / 60);
  } while (++frame < AiDuel::kFrameLimit && !duel.rounds->HasGameResult());
  transcript.push_back(engine::Format("end after {0} frames, rounds {1}, hp {2}/{3}", frame,
                                      duel.rounds->roundNumber->Value(), AiDuel::Hp(duel.player),
                                      AiDuel::Hp(duel.enemy)));
  return transcript;
}

}  // namespace wx::ai_test
