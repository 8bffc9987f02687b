#pragma once
// What a selection on a board would do, as texts of the duel's canvas: beside each board, the
// move (a swap, the element a generation makes, the spell a cast plays with its power); and for
// the creature whose round it is, the preview of its selected cast against its target as things
// stand: the cast played ahead, with what it does to both creatures, named as the journal names
// them (its damage, healing, blocks and the effects it meets). Each text is written anew when
// the selection changes (at once) or the language does, on the text displayer of its object.
#include <string>

#include "duel/creature.h"
#include "duel/round_controller.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "localization/language_change_aware_behavior.h"

namespace wx {

class ElementsBoard;
class SceneBuilding;

class BoardSelectionText : public LanguageChangeAwareBehavior {
 public:
  void LateUpdate() override;
  void OnDestroy() override { Follow(nullptr); }

 protected:
  // The board whose selection is shown now; none shows nothing.
  virtual ElementsBoard* WatchedBoard() = 0;
  virtual std::string Compose(const ElementsBoard& board) = 0;
  void ResponseToLanguage(LocalizationLanguageTypes) override { dirty_ = true; }

 private:
  void Follow(ElementsBoard* board);
  // Writes the text when it is due.
  void Show();
  void HandleSelectionChanged(ElementsBoard*) {
    dirty_ = true;
    Show();
  }

  engine::Ref<ElementsBoard> followed_;
  bool following_ = false;
  bool dirty_ = true;
};

// The move the selection on the creature's board would make; nothing while nothing is selected.
class SelectionText : public BoardSelectionText {
 public:
  engine::Ref<Creature> creature;

 protected:
  ElementsBoard* WatchedBoard() override { return creature ? creature->ElementsBoard() : nullptr; }
  std::string Compose(const ElementsBoard& board) override;
};

// The preview of the selected cast of the creature whose round it is (or comes), in rich text;
// nothing for any other selection.
class CastPreviewText : public BoardSelectionText {
 public:
  engine::Ref<VsGameRoundController> rounds;

 protected:
  ElementsBoard* WatchedBoard() override;
  std::string Compose(const ElementsBoard& board) override;
};

// The preview's text, in the parent at the position.
CastPreviewText* BuildCastPreview(SceneBuilding& scene, engine::GameObject* parent, VsGameRoundController* rounds,
                                  engine::Vector2 position, engine::Vector2 size);

}  // namespace wx
