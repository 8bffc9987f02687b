/*
 * Shows which element comes next while the selection would use up tiles. Each UpdateHint call
 * starts over from the board: it hides the hint if the source or a fitting selection is missing,
 * otherwise it raises the coming element, moves the hint to the first selected tile and stretches
 * the line to it from the previewer's tile. The previewer is optional; without it the hint still
 * shows, and the waypoint and the line are left as they were.
 */
#include "rules/board/elements_action_hint_future_element.h"

#include "duel/creature.h"
#include "engine/math/quaternion.h"
#include "presentation/creature_ui.h"
#include "rules/board/elements_board.h"
#include "rules/board/elements_source.h"
#include "rules/board/elements_source_previewer.h"
#include "rules/board/spell_element_button.h"

namespace wx {

using OperationType = CreatureOperation::OperationType;

ElementsSourcePreviewer* ElementsActionHintFutureElement::Previewer() {
  ElementsBoard* board = Board();
  Creature* owner = board ? board->Owner() : nullptr;
  CreatureUi* ui = owner ? owner->Ui() : nullptr;
  return ui ? ui->elementsSourcePreviewer.get() : nullptr;
}

void ElementsActionHintFutureElement::UpdateHint() {
  ElementsBoard* board = Board();
  // Without a source there is no coming element to show.
  ElementsSource* source = board ? board->ElementsSource() : nullptr;
  if (!source || !SelectionEndsFor(board, {OperationType::Generate, OperationType::SpellCast})) {
    SetActive(false);
    return;
  }
  // Copied out of the list before the event is raised, because a listener may change the selection
  // and the list's own entries with it.
  const engine::Ref<SpellElementButton> first = board->activeButtons.front();
  const engine::Ref<SpellElementButton> last = board->activeButtons.back();
  onFutureElementTypeChanged.Invoke(source->GetFutureElement(1));
  // The scene's listeners may have changed anything.
  if (!first || !last) return;
  // The place comes from the first tile but the drawing order from the last one: with the last
  // tile at sibling index 7, the hint asks for 9.
  transform()->SetSiblingIndex(last->transform()->GetSiblingIndex() + 2);
  transform()->SetPosition(first->transform()->position());

  ElementsSourcePreviewer* previewer = Previewer();
  if (SpellElementButton* displayTile = previewer ? previewer->NextPreviewElementButton() : nullptr) {
    if (previewerWaypoint)
      previewerWaypoint->SetPositionAndRotation(displayTile->transform()->position(),
                                                displayTile->transform()->rotation());
    if (previewerLine) UpdatePreviewerLine(displayTile, first.get());
  }
  SetActive(true);
}

void ElementsActionHintFutureElement::UpdatePreviewerLine(const SpellElementButton* displayTile,
                                                          const SpellElementButton* firstSelected) {
  engine::RectTransform* line = previewerLine.get();
  line->SetPosition(displayTile->transform()->position());
  // Screen space without a camera: the world is the screen, as on an overlay canvas.
  const engine::Vector3 target = firstSelected->transform()->position();
  // These raw screen coordinates remain the end point if the parent is no rectangle or the
  // conversion fails.
  engine::Vector2 dest{target.x, target.y};
  if (const auto* parent = dynamic_cast<const engine::RectTransform*>(line->parent())) {
    engine::Vector2 local;
    if (parent->ScreenPointToLocalPoint({target.x, target.y}, nullptr, local)) dest = local;
  }
  dest += previewerLineDestOffset;
  // Read only after the line has been moved to the display tile, since the span is measured from
  // there. A span of (30, 40) gives a length of 50.
  const engine::Vector2 from = line->anchoredPosition();
  const engine::Vector2 span = dest - from;
  line->SetLocalRotation(engine::Quaternion::Euler(0, 0, AngleOf(span)));
  onPreviewerLineSizeUpdated.Invoke(engine::Vector2(span.magnitude(), line->rect().height));
}

}  // namespace wx
