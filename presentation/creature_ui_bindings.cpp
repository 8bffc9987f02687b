/*
 * Carries a creature's state to scene events, numbers and displays, and picks the tile that key
 * selection starts from. The syncing methods read their actor afresh at each call and fall back to
 * an empty or default value when something is missing. The selection setter works out its default
 * on enabling, then again after each round change and each new tile, and clears it on disabling.
 */
#include "presentation/creature_ui_bindings.h"

#include <algorithm>
#include <memory>

#include "duel/creature_behaviour.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/round_controller.h"
#include "engine/ui/button.h"
#include "rules/board/element_info.h"
#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"
#include "ui/selection/keep_child_selectables_selected.h"

namespace wx {

void CreatureNumberEventTrigger::OnEnable() {
  Creature* creature = Actor().get();
  // Listens to the behaviour the actor has at this moment, so both must be in place before this
  // component is enabled.
  if (CreatureBehaviour* behaviour = creature ? creature->Behaviour() : nullptr)
    ListenWhileEnabled(behaviour->Stopped, this, &CreatureNumberEventTrigger::HandleTurnOver);
}

void CreatureNumberEventTrigger::HandleTurnOver(CreatureBehaviour*) { onBehaviourCompleted.Invoke(); }

float CreatureBehaviourNumberSync::SyncValue() {
  const Creature* creature = Actor().get();
  const CreatureBehaviour* behaviour = creature ? creature->Behaviour() : nullptr;
  switch (numberType) {
    case NumberType::BehaviourType:
      return behaviour ? static_cast<float>(behaviour->Type()) : 0.f;
    case NumberType::CanDoOperation: {
      auto* turns = dynamic_cast<CreatureTurnBasedBehaviour*>(creature ? creature->Behaviour() : nullptr);
      // The cast gives null for a missing behaviour or one that is not turn-based, and such a
      // creature counts as able to act.
      return !turns || turns->CanDoOperation() ? 1.f : 0.f;
    }
  }
  return 0;
}

void CreatureInfoSync::SyncInfo() {
  const Creature* creature = Actor().get();
  description.Invoke(creature ? creature->description : std::string());
}

void CreatureRemoteInfoSync::SyncInfo() {
  const Creature* creature = Actor().get();
  displayName.Invoke(creature ? creature->RemoteInfo().userInfo.displayName : std::string());
}

void CreatureSaveDataInfoSync::SyncInfo() {
  const ActorType data = Actor();
  // Stands in for a missing record, so the displays below are filled by the same code in both
  // cases.
  const CreatureSaveData fallback;
  const CreatureSaveData& record = data ? *data : fallback;
  skinId.Invoke(data ? record.skinId : 0);
  if (hp) {
    // The range goes in before the value, so the new hit points do not meet the limits of the
    // previous record.
    hp->SetMinValue(0);
    hp->SetMaxValue(record.hpMax);
    hp->SetValue(record.hpCurrent);
  }
  if (turnsPerRound) turnsPerRound->SetValue(record.turnsPerRound);
  if (turnsLeft) turnsLeft->SetValue(data ? record.TurnsLeft() : 3);
  boardLength.Invoke(record.elementsPerRow);
  if (!elementsCurrentRoot) return;
  size_t position = 0;
  // Agents and saved tiles are paired by position. With five agents and three saved tiles, the
  // last two agents get a null actor, which replaces what they showed before.
  for (IAgent<ElementInfo>* agent : elementsCurrentRoot->gameObject()->GetComponentsInChildren<IAgent<ElementInfo>>()) {
    ElementInfo* info = data && position < record.elementsCurrent.size()
                            ? ElementInfo::GetByElementType(record.elementsCurrent[position])
                            : nullptr;
    agent->SetActor(IAgent<ElementInfo>::ActorType(info));
    ++position;
  }
}

KeepChildSelectablesSelected* CreatureUisKeepSelectedDefaultSetter::KeepSelected() const {
  return GetComponent<KeepChildSelectablesSelected>();
}

void CreatureUisKeepSelectedDefaultSetter::UpdateDefaultChildSelectable() {
  KeepChildSelectablesSelected* keeper = KeepSelected();
  if (!keeper) return;
  VsGameRoundController* rounds = VsGameRoundController::Instance();
  Creature* creature = rounds ? rounds->CurrentCreature() : nullptr;
  // When no creature is current, the first of the sequence stands in; the emptiness test must come
  // first, as front() needs an element.
  if (!creature && rounds && !rounds->CreatureSequence().empty()) creature = rounds->CreatureSequence().front().get();
  const CreatureBehaviour* behaviour = creature ? creature->Behaviour() : nullptr;
  ElementsBoard* board = creature ? creature->ElementsBoard() : nullptr;
  // Stays null outside a local player's turn, so the keeper then loses its earlier default.
  engine::Selectable* chosen = nullptr;
  if (behaviour && behaviour->Type() == CreatureBehaviourType::LocalPlayer && board) {
    std::vector<SpellElementButton*> rows[2];
    for (const engine::Ref<SpellElementButton>& tile : board->buttons)
      if (tile && tile->Visible()) {
        const int row = board->GetButtonRowIndex(tile.get());
        if (row == 0 || row == 1) rows[row].push_back(tile.get());
      }
    // Row 1 is preferred, and row 0 serves only when row 1 has no visible tile. The index is half
    // the size, rounded down: five tiles give index 2, and four also give 2, the later of the
    // middle pair.
    const std::vector<SpellElementButton*>& group = rows[1].empty() ? rows[0] : rows[1];
    if (!group.empty()) chosen = group[group.size() / 2]->UiButton();
  }
  keeper->defaultChildSelectable = chosen;
}

void CreatureUisKeepSelectedDefaultSetter::OnEnable() {
  UpdateDefaultChildSelectable();
  VsGameRoundController* rounds = VsGameRoundController::Instance();
  if (!rounds) return;
  ListenWhileEnabled(rounds->RoundChanged, this, &CreatureUisKeepSelectedDefaultSetter::HandleRoundChanged);
  // The boards of all creatures in the sequence are followed, not just the current one's, because
  // the turn passes between them while this stays enabled.
  for (const engine::Ref<Creature>& creature : rounds->CreatureSequence())
    if (ElementsBoard* board = creature ? creature->ElementsBoard() : nullptr)
      ListenWhileEnabled(board->NewElementalButtonGenerated, this,
                         &CreatureUisKeepSelectedDefaultSetter::HandleTileGenerated);
}

void CreatureUisKeepSelectedDefaultSetter::OnDisable() {
  // Nothing updates the default from here on, so it must not go on pointing at an old tile.
  if (KeepChildSelectablesSelected* keeper = KeepSelected()) keeper->defaultChildSelectable = nullptr;
}

}  // namespace wx
