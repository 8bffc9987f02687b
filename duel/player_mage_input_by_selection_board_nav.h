#pragma once
// The navigation companion of the selection input: while a chain is being built, the tiles that
// could extend it (the run along the start's row and the tile across the rows in its column) lead
// only to one another, so the selection cannot leave them; once the chain is gone every tile
// navigates by layout again. The limits are computed once, from the start, at the end of the frame
// in which they are asked for; a later request replaces one that has not run yet.
#include "engine/component.h"
#include "engine/routine.h"

namespace wx {

class ElementsBoard;
class PlayerMageBehaviour;
class PlayerMageInputBySelection;

class PlayerMageInputBySelectionBoardNav : public engine::Behaviour {
 public:
  PlayerMageInputBySelection* InputBySelection() const;
  wx::PlayerMageBehaviour* PlayerMageBehaviour() const;
  ElementsBoard* Board() const;

  void RestrictNavToPossibleActiveButtonsAtEndOfFrame();
  void RemoveNavRestrictionAtEndOfFrame();
  // The line of tiles along the start's row that the chain could take (left end to right end)
  // leads left and right along itself and toward the tile across the rows; that tile leads back
  // to the start and to the two ends of the line.
  void RestrictNavToPossibleActiveButtons();
  // Every tile with explicit navigation goes back to navigating by layout.
  void RemoveNavRestriction();

 private:
  engine::Routine DoRestrictNavToPossibleActiveButtonsAtEndOfFrame();
  engine::Routine DoRemoveNavRestrictionAtEndOfFrame();
};

}  // namespace wx
