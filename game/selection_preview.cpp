/*
 * Keeps a text in step with the selection on an elements board. The base class follows one board
 * at a time: each LateUpdate asks the subclass which board to watch, moves the subscription when
 * that has changed and rewrites the text when it is marked dirty, while a selection event marks
 * and rewrites at once. The subclasses supply the board and the wording, either the move itself or
 * the preview of a cast.
 */
#include "game/selection_preview.h"

#include "duel/creature_operation.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/duel_status.h"
#include "game/match_result_screen.h"
#include "game/scene_building.h"
#include "localization/localization.h"
#include "rules/board/element_utilities.h"
#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_setting.h"
#include "ui/displayers/text_displayer.h"

namespace wx {

namespace {

// The selected cast of the board; none for any other selection.
const SpellCastInfo* SelectedCast(const ElementsBoard& board) {
  if (board.activeButtons.empty() || !board.ActiveOperation()) return nullptr;
  const CreatureOperation& operation = *board.ActiveOperation();
  // The operation keeps hold of the cast, so this pointer is for use at once and not for keeping
  // past a change of selection.
  const SpellCastInfo* cast = operation.spellCastInfo.get();
  // A cast without a spell counts as none, which lets the callers use Spell() unchecked.
  if (operation.operationType != CreatureOperation::OperationType::SpellCast || !cast || !cast->Spell()) return nullptr;
  return cast;
}

}  // namespace

void BoardSelectionText::Follow(ElementsBoard* board) {
  // The flag sets the first call apart: a null board would otherwise match the still empty
  // followed_ and return here.
  if (following_ && followed_.get() == board) return;
  if (ElementsBoard* old = followed_.get())
    old->ActiveButtonsChanged.Remove(this, &BoardSelectionText::HandleSelectionChanged);
  followed_ = board;
  following_ = true;
  if (board) board->ActiveButtonsChanged.Add(this, &BoardSelectionText::HandleSelectionChanged);
  // The new board may already hold a selection and will raise no event for it, so the text is due
  // now.
  dirty_ = true;
}

void BoardSelectionText::LateUpdate() {
  Follow(WatchedBoard());
  Show();
}

void BoardSelectionText::Show() {
  if (!dirty_) return;
  dirty_ = false;
  ElementsBoard* board = followed_.get();
  // Without a board the text is emptied, so that the last selection's wording does not linger.
  if (auto* displayer = GetComponent<TextDisplayer>()) displayer->SetText(board ? Compose(*board) : std::string());
}

std::string SelectionText::Compose(const ElementsBoard& board) {
  if (board.activeButtons.empty() || !board.ActiveOperation()) return "";
  const CreatureOperation& operation = *board.ActiveOperation();
  switch (operation.operationType) {
    case CreatureOperation::OperationType::Swap:
      return DuelStatusText("swap");
    case CreatureOperation::OperationType::Generate: {
      // The first active button alone decides the element shown; front() is valid because an empty
      // selection was turned away above.
      const SpellElementButton* first = board.activeButtons.front().get();
      return first ? engine::Format(DuelStatusText("generate"),
                                    ElementGlyph(ElementUtilities::GetSupportedElementalType(first->ElementType())))
                   : "";
    }
    case CreatureOperation::OperationType::SpellCast: {
      const SpellCastInfo* cast = SelectedCast(board);
      return cast ? engine::Format(DuelStatusText("cast"), cast->Spell()->title.ToString(), cast->Power()) : "";
    }
    default:
      return "";
  }
}

ElementsBoard* CastPreviewText::WatchedBoard() {
  if (!rounds) return nullptr;
  // While the round is changing, the creature whose turn is coming is watched, so the preview
  // moves to its board before its round begins. Either call may give none, which leads to an empty
  // text.
  const Creature* current =
      rounds->IsChangingRound() ? rounds->ChangingRoundTargetCreature() : rounds->CurrentCreature();
  return current ? current->ElementsBoard() : nullptr;
}

std::string CastPreviewText::Compose(const ElementsBoard& board) {
  const SpellCastInfo* cast = SelectedCast(board);
  // The creatures named as the journal names them.
  return cast ? cast->Spell()->GetSpellCastPreview(*cast,
                                                   [](const Creature& creature) { return ShownCreatureName(creature); })
              : "";
}

CastPreviewText* BuildCastPreview(SceneBuilding& scene, engine::GameObject* parent, VsGameRoundController* rounds,
                                  engine::Vector2 position, engine::Vector2 size) {
  engine::Text* text = MakeDuelText(scene, "Cast Preview", parent, position, size, 26, engine::TextAnchor::UpperLeft);
  auto* preview = text->gameObject()->AddComponent<CastPreviewText>();
  // Set after the component is added; until then WatchedBoard finds no rounds and gives no board.
  preview->rounds = rounds;
  return preview;
}

}  // namespace wx
