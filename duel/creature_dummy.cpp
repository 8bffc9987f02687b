#include "duel/creature_dummy.h"

#include "duel/creature.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/saves/creature_save_data.h"
#include "engine/animation/animator.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "motion/spawn/template_spawner.h"
#include "presentation/creature_body_parts.h"
#include "presentation/creature_ui.h"
#include "rules/board/elements_board.h"
#include "rules/board/elements_source.h"
#include "rules/board/spell_element_button.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/spells/spell_caster.h"
#include "ui/buttons/button_extended.h"

namespace wx {

CreatureDummy::CreatureDummy(Creature* source) : SourceCreature(source) { CreateDummy(); }

void CreatureDummy::CreateDummy() {
  Destroy();
  CopyCreature = nullptr;
  Creature* source = SourceCreature.get();
  if (!source) return;
  engine::World& world = source->OwnerWorld();
  engine::GameObject* body = world.CreateGameObject(source->gameObject()->name() + " Dummy");
  // Whatever looks for the real creatures (by tag, by type) never meets a copy.
  body->SetHiddenFromQueries(true);

  body->AddComponent<CreatureTurnBasedBehaviour>();
  auto* copy = body->AddComponent<Creature>();
  CopyCreature = copy;
  copy->index = source->index;
  copy->id = source->id;
  copy->opponent = source->opponent;

  CreatureActionController& actions = copy->ActionController();
  actions.SetInstant(true);
  actions.logInfo = false;
  copy->Effects()->Instant = true;
  copy->Stats()->SetMuteMessageKilled(true);

  copy->elementsSource = body->AddComponent<ElementsSource>();
  body->AddComponent<CreatureBodyParts>();
  auto* caster = body->AddComponent<SpellCaster>();
  if (const SpellCaster* sourceCaster = source->SpellCaster()) caster->spellGroupByElements = sourceCaster->spellGroupByElements;
  auto* board = body->AddComponent<ElementsBoard>();
  board->SetOwner(copy);
  board->newElementWaypoint = body->transform();

  TemplateSpawner* spawner = board->Spawner();
  spawner->SetInstanceBaseParent(body);
  engine::GameObject* tileTemplate = world.CreateGameObject<engine::RectTransform>(kElementButtonName, body);
  tileTemplate->AddComponent<SpellElementButton>();
  tileTemplate->AddComponent<ButtonExtended>();
  tileTemplate->AddComponent<engine::Animator>();
  spawner->SetTemplate(tileTemplate);
  board->RefreshAllButtons();

  auto* ui = body->AddComponent<CreatureUi>();
  ui->board = board;
  copy->SetUi(ui);

  CreatureSaveData(source).LoadTo(copy, true, true);
}

void CreatureDummy::Destroy() {
  if (CopyCreature) engine::Destroy(CopyCreature->gameObject());
}

}  // namespace wx
