#include "duel/creature_dummy.h"

#include <memory>
#include <vector>

#include "duel/creature.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/saves/creature_save_data.h"
#include "duel/saves/effect_save_data.h"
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
#include "rules/effects/effect.h"
#include "rules/effects/effect_change_reason.h"
#include "rules/spells/spell_caster.h"
#include "ui/buttons/button_extended.h"

namespace wx {

CreatureDummy::CreatureDummy(Creature* source) : SourceCreature(source) { CreateDummy(); }

void CreatureDummy::CreateDummy() {
  // The old body stays until the end of the frame, so the reference is emptied as well; otherwise
  // a missing source would leave CopyCreature on an object about to go.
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
  // The copy faces the source's real opponent at first. A trial with two copies must point them at
  // each other before a spell is played, or its effects would reach the real creature.
  copy->opponent = source->opponent;

  // With instant actions and effects a spell's outcome can be read without waiting for its
  // animations. Logging and the death message are turned off so that a trial leaves no trace in
  // the real duel.
  CreatureActionController& actions = copy->ActionController();
  actions.SetInstant(true);
  actions.logInfo = false;
  copy->Effects()->Instant = true;
  copy->Stats()->SetMuteMessageKilled(true);

  copy->elementsSource = body->AddComponent<ElementsSource>();
  // Its first tiles are drawn before the source's state overwrites them.
  copy->elementsSource->ownRandom = engine::Random(kElementsSeed);
  body->AddComponent<CreatureBodyParts>();
  auto* caster = body->AddComponent<SpellCaster>();
  if (const SpellCaster* sourceCaster = source->SpellCaster())
    caster->spellGroupByElements = sourceCaster->spellGroupByElements;
  auto* board = body->AddComponent<ElementsBoard>();
  board->SetOwner(copy);
  board->newElementWaypoint = body->transform();

  // The spawner needs its parent and its template before RefreshAllButtons asks for tiles. The
  // template sits below the body, as the tiles do, so they belong to the copy and not to the real
  // board.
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

  // Comes last, because the state is written into the board, element source, effects and turns set
  // up above.
  LoadState(SourceState());
}

void CreatureDummy::Destroy() {
  if (CopyCreature) engine::Destroy(CopyCreature->gameObject());
}

// Goes through the components of the copy's own object and stops the routines of those that are
// behaviours. Queued actions stay; ClearTrial drops them.
void CreatureDummy::EndTrial() {
  if (Creature* copy = CopyCreature.get())
    for (engine::Component* component : copy->gameObject()->components())
      if (auto* behaviour = dynamic_cast<engine::Behaviour*>(component)) behaviour->StopAllRoutines();
}

CreatureSaveData CreatureDummy::SourceState() const {
  // Read without drawing: the source's coming elements as the match will deal them.
  return CreatureSaveData(SourceCreature.get(), CreatureSaveData::ComingElements::Peek);
}

void CreatureDummy::ClearTrial(const CreatureSaveData& next) {
  Creature* copy = CopyCreature.get();
  if (!copy) return;
  // Routines stop before anything is cleared, so that a delayed hit or effect sequence cannot add
  // to the actions or effects afterwards.
  EndTrial();
  copy->ActionController().ClearActions();
  if (CreatureEffectsManager* effects = copy->Effects()) {
    // The live effects are turned into save data so that they can be compared with those of the
    // next state by value, order included. If the state holds A and B and the trial added C, the
    // lists differ and A, B and C are all removed.
    std::vector<EffectSaveData> current;
    for (const std::shared_ptr<Effect>& effect : effects->DurableEffects()) current.emplace_back(effect.get());
    // Effects the trial left as they were stay; any other list goes whole, so that the state's
    // effects are applied afresh, as on a new copy.
    if (current != next.effects) {
      const auto reason = std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::TimeElapse);
      // Each once: a removal that puts its effect back must not hold the loop.
      const std::vector<std::shared_ptr<Effect>> listed = effects->DurableEffects();
      for (const std::shared_ptr<Effect>& effect : listed) effects->RemoveEffect(effect, reason);
    }
  }
  if (ElementsSource* source = copy->elementsSource.get()) source->ClearFutureElement();
}

void CreatureDummy::LoadState(const CreatureSaveData& state) {
  Creature* copy = CopyCreature.get();
  if (!copy) return;
  // The generator is restarted after loading, so that numbers drawn during the load do not shift
  // the copy's later draws: two trials from one state draw the same sequence.
  state.LoadTo(copy, true, true);
  if (ElementsSource* elements = copy->elementsSource.get()) elements->ownRandom = engine::Random(kElementsSeed);
}

}  // namespace wx
