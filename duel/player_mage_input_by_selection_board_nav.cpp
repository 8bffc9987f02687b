/*
 * Rewires the tiles' navigation so that the direction keys reach just the tiles a chain could
 * take, and resets it afterwards. Either request stops the component's routines and starts its
 * own, which acts at the frame's end, so the last request in a frame wins. Restricting asks the
 * behaviour for the chains toward both ends of the start's row, joins them into one line and links
 * that with the tile across the rows. Board and behaviour are looked up through the selection
 * input when the work runs, not stored here.
 */
#include "duel/player_mage_input_by_selection_board_nav.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "duel/player_mage_behaviour.h"
#include "duel/player_mage_input_by_selection.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/selectable.h"
#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"

namespace wx {

namespace {
constexpr const char* kRestrictRoutine = "DoRestrictNavToPossibleActiveButtonsAtEndOfFrame";
constexpr const char* kRemoveRoutine = "DoRemoveNavRestrictionAtEndOfFrame";

engine::Selectable* SelectableOf(SpellElementButton* tile) { return tile ? tile->UiButton() : nullptr; }
}  // namespace

PlayerMageInputBySelection* PlayerMageInputBySelectionBoardNav::InputBySelection() const {
  return GetComponent<PlayerMageInputBySelection>();
}

PlayerMageBehaviour* PlayerMageInputBySelectionBoardNav::PlayerMageBehaviour() const {
  PlayerMageInputBySelection* input = InputBySelection();
  return input ? input->PlayerMageBehaviour() : nullptr;
}

ElementsBoard* PlayerMageInputBySelectionBoardNav::Board() const {
  PlayerMageInputBySelection* input = InputBySelection();
  return input ? input->Board() : nullptr;
}

void PlayerMageInputBySelectionBoardNav::RestrictNavToPossibleActiveButtonsAtEndOfFrame() {
  // On an inactive object the request is dropped, not kept for later.
  if (!gameObject()->activeInHierarchy()) return;
  StopAllRoutines();
  StartRoutine(kRestrictRoutine, DoRestrictNavToPossibleActiveButtonsAtEndOfFrame());
}

void PlayerMageInputBySelectionBoardNav::RemoveNavRestrictionAtEndOfFrame() {
  if (!gameObject()->activeInHierarchy()) return;
  StopAllRoutines();
  StartRoutine(kRemoveRoutine, DoRemoveNavRestrictionAtEndOfFrame());
}

engine::Routine PlayerMageInputBySelectionBoardNav::DoRestrictNavToPossibleActiveButtonsAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  RestrictNavToPossibleActiveButtons();
}

engine::Routine PlayerMageInputBySelectionBoardNav::DoRemoveNavRestrictionAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  RemoveNavRestriction();
}

void PlayerMageInputBySelectionBoardNav::RestrictNavToPossibleActiveButtons() {
  ElementsBoard* board = Board();
  wx::PlayerMageBehaviour* behaviour = PlayerMageBehaviour();
  // The chain may have been consumed or dropped between the request and the frame's end.
  if (!board || !behaviour || board->activeButtons.empty() || !board->activeButtons.front()) return;
  SpellElementButton* start = board->activeButtons.front().get();
  const int rowLength = board->RowElementsCount();
  const int row = board->GetButtonRowIndex(start);
  const int column = board->GetButtonIndexInRow(start);
  if (column < 0) return;

  // A chain that cannot be built toward an end stays at the start.
  const auto chainTo = [&](int index) {
    std::optional<ElementsBoard::ButtonList> chain =
        behaviour->GetPossibleActiveButtonsFromCurrentStartTo(board->GetButtonByIndex(index));
    // The fallback guarantees at least one tile, which the back() calls below rely on.
    return chain && !chain->empty() ? *chain : ElementsBoard::ButtonList{engine::Ref<SpellElementButton>(start)};
  };
  // With rows of 5 and a start in row 1, the two ends asked for are index 9 on the right and index
  // 5 on the left.
  const ElementsBoard::ButtonList rightward = chainTo(row * rowLength + rowLength - 1);
  const ElementsBoard::ButtonList leftward = chainTo(row * rowLength);
  // The other row's tile in the start's column. Row 1 lies above row 0 on the board; a board shown
  // mirrored (the opponent's, facing the local one) has it below, and the keys go where it shows.
  SpellElementButton* cross = board->GetButtonByIndex(row == 0 ? column + rowLength : column);
  const bool crossAbove = cross ? cross->transform()->position().y > start->transform()->position().y : row == 0;

  std::vector<SpellElementButton*> line;
  for (auto it = leftward.rbegin(); it != leftward.rend(); ++it) line.push_back(it->get());
  for (std::size_t i = 1; i < rightward.size(); ++i) line.push_back(rightward[i].get());

  for (std::size_t i = 0; i < line.size(); ++i) {
    engine::Selectable* selectable = SelectableOf(line[i]);
    if (!selectable) continue;
    engine::Navigation navigation;
    navigation.mode = engine::Navigation::Mode::Explicit;
    // The outer side of each end of the line gets no link, so the selection stops there.
    navigation.selectOnLeft = i > 0 ? SelectableOf(line[i - 1]) : nullptr;
    navigation.selectOnRight = i + 1 < line.size() ? SelectableOf(line[i + 1]) : nullptr;
    (crossAbove ? navigation.selectOnUp : navigation.selectOnDown) = SelectableOf(cross);
    selectable->SetNavigation(std::move(navigation));
  }
  if (engine::Selectable* selectable = SelectableOf(cross)) {
    engine::Navigation navigation;
    navigation.mode = engine::Navigation::Mode::Explicit;
    (crossAbove ? navigation.selectOnDown : navigation.selectOnUp) = SelectableOf(start);
    // When the chain cannot grow leftward, its last tile is the start itself, and left leads
    // there; the right side works alike.
    navigation.selectOnLeft = SelectableOf(leftward.back().get());
    navigation.selectOnRight = SelectableOf(rightward.back().get());
    selectable->SetNavigation(std::move(navigation));
  }
}

void PlayerMageInputBySelectionBoardNav::RemoveNavRestriction() {
  ElementsBoard* board = Board();
  if (!board) return;
  // For a direct call: a restriction still waiting for the frame's end would otherwise bring the
  // limits back.
  StopRoutine(std::string_view(kRestrictRoutine));
  // Goes over the whole board rather than the chain, which may already be empty or different by
  // now.
  for (const engine::Ref<SpellElementButton>& tile : board->buttons) {
    engine::Selectable* selectable = SelectableOf(tile.get());
    if (selectable && selectable->navigation().mode != engine::Navigation::Mode::Automatic)
      selectable->SetNavigation(engine::Navigation{});
  }
}

}  // namespace wx
