#pragma once
// The turn behaviour of a creature played by a person on this device. The person builds a chain
// of selected tiles on the creature's board (a start, then tiles toward wherever the pointer or
// the selection goes) and consumes it: two different tiles swap, two like tiles generate, a run
// of like tiles in one row casts its spell. A spell cast may first ask for confirmation. The
// input components (pointer, selection) only translate input into the calls below.
#include <optional>

#include "duel/creature_turn_based_behaviour.h"
#include "engine/object.h"
#include "rules/board/elements_board.h"

namespace wx {

class RoutineCommandBehavior;
class SpellElementButton;

class PlayerMageBehaviour : public CreatureTurnBasedBehaviour {
 public:
  using ButtonList = ElementsBoard::ButtonList;

  // Asks the person to confirm a spell cast before it is consumed; none casts at once.
  engine::Ref<RoutineCommandBehavior> castSpellConfirmProcess;
  bool logInfo = false;

  CreatureBehaviourType Type() const override { return CreatureBehaviourType::LocalPlayer; }

  // The confirmation is set and executing.
  bool IsConfirmingSpellCast() const;

  // The chain the board's selection would become if it were extended from its start toward the
  // tile: within the start's row, the start and its neighbour toward the tile (of any element),
  // then further tiles only while all are of one element; across the rows, the start and the tile
  // of the other row in its column. None (with a warning) when no chain can be built now.
  std::optional<ButtonList> GetPossibleActiveButtonsFromCurrentStartTo(SpellElementButton* destButton);
  // Makes the selection that chain: tiles past it are deselected, differing ones replaced.
  void TryToAddActiveButtonsTo(SpellElementButton* destButton);
  // Consumes the selection and pays its turns; a spell cast first runs the confirmation (when
  // there is one and it is not skipped), keeping the selection meanwhile.
  void TryToConsumeActiveButtons(bool skipCastSpellConfirm);
  // The confirmation's answer: consumes the selection, or drops it.
  void OnCastSpellConfirmResult(bool confirmed);

  void OnEnable() override;

 protected:
  void StartTurns() override;
  void StopTurns() override;

 private:
  void ConsumeAndPay();
};

}  // namespace wx
