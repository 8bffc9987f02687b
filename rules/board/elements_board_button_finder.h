#pragma once
// Picks one visible tile of a board, by row preference and place within the row, and publishes
// its scene object, so that scenes (tutorial pointers, focus frames) can attach to it. It looks
// again every frame and announces only a change of the tile.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "framework/typed_events.h"

namespace wx {

class Creature;
class ElementsBoard;
class SpellElementButton;

class ElementsBoardButtonFinder : public engine::Behaviour {
 public:
  engine::Ref<ElementsBoard> board;
  // Rows searched in order (0 the bottom row, 1 the front row); the first that has a visible tile
  // gives it.
  std::vector<int> rowIndexesByPriority{0};
  // The wanted place in the row: 0 the first column, 1 the last.
  float buttonIndexProgressInRow = 0.5f;
  // Raised with the found tile's scene object, or none.
  SceneObjectEvent onButtonChanged;
  engine::Ref<SpellElementButton> buttonFound;

  SpellElementButton* ButtonFound() const { return buttonFound.get(); }
  // Announces a different tile.
  void SetButtonFound(SpellElementButton* value);
  // The board of the creature's interface; none without a creature.
  void SetBoardByCreature(Creature* creature);

  // The visible tile nearest to the wanted place in the first row that has one; a tie keeps the
  // lower column.
  void Find();

  void OnEnable() override;
  void Update() override { Find(); }
};

}  // namespace wx
