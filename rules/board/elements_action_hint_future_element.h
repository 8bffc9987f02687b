#pragma once
// The line from the preview of coming elements to the selection, shown while the selection would
// draw new tiles (a generation or a spell cast), with the element that comes next.
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "framework/typed_events.h"
#include "rules/board/element_type_event.h"
#include "rules/board/elements_action_hint.h"

namespace wx {

class ElementsSourcePreviewer;

class ElementsActionHintFutureElement : public ElementsActionHint {
 public:
  // Put on the previewer's first display tile.
  engine::Ref<engine::Transform> previewerWaypoint;
  // Starts at the previewer's first display tile and turns toward the first selected tile.
  engine::Ref<engine::RectTransform> previewerLine;
  // Raised with the line's length and its height.
  Vector2Event onPreviewerLineSizeUpdated;
  // Added to the line's end, in the line's parent rectangle.
  engine::Vector2 previewerLineDestOffset;
  // Raised every frame while the hint holds.
  ElementTypeEvent onFutureElementTypeChanged;

  // The previewer on the interface of the board's owner; none when the board, the owner or the
  // interface is missing.
  ElementsSourcePreviewer* Previewer();
  void SetPreviewerLineDestOffsetX(float value) { previewerLineDestOffset.x = value; }
  void SetPreviewerLineDestOffsetY(float value) { previewerLineDestOffset.y = value; }

 protected:
  void UpdateHint() override;

 private:
  void UpdatePreviewerLine(const SpellElementButton* displayTile, const SpellElementButton* firstSelected);
};

}  // namespace wx
