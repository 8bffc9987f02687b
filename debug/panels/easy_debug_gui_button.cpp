/*
 * Draws a free-standing button in the GUI pass and stacks several of them in a column. Enabling a
 * button registers OnGUI with the world's immediate GUI and disabling removes it. Each pass turns
 * the stored position into a screen rectangle through the pivot and raises clicked on a press. The
 * layout rewrites pivot, position and size of its active buttons every frame, so values set on
 * those buttons by hand do not last.
 */
#include "debug/panels/easy_debug_gui_button.h"

#include "engine/editing.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace wx {

void EasyDebugGuiButton::SetNameByLabel() { gameObject()->SetName(label); }

void EasyDebugGuiButton::Start() { startRealTime = static_cast<float>(world().time().realtimeSinceStartup()); }

void EasyDebugGuiButton::OnEnable() { engine::ImmediateGui::Of(world()).drawing.Add(this, &EasyDebugGuiButton::OnGUI); }
void EasyDebugGuiButton::OnDisable() {
  engine::ImmediateGui::Of(world()).drawing.Remove(this, &EasyDebugGuiButton::OnGUI);
}

// position.x and position.y are insets from the pivot. On a 1920x1080 screen, a 200x50 button at
// (10, 20) lands at (1710, 1010) for BottomRight and at (870, 20) for Top.
engine::Rect EasyDebugGuiButton::ScreenRect(engine::Vector2 screenSize) const {
  using P = PivotPositionTypes;
  const float width = position.width;
  const float height = position.height;
  float x = position.x;
  if (pivotPosition == P::Top || pivotPosition == P::Bottom)
    x = position.x + (screenSize.x - width) / 2;
  else if (pivotPosition == P::TopRight || pivotPosition == P::BottomRight)
    x = screenSize.x - width - position.x;
  float y = position.y;
  if (pivotPosition == P::BottomLeft || pivotPosition == P::BottomRight || pivotPosition == P::Bottom)
    y = screenSize.y - height - position.y;
  return engine::Rect(x, y, width, height);
}

bool EasyDebugGuiButton::Hidden() const {
  if (visibility == Visibility::Invisible) return true;
  if (visibility != Visibility::AutoHide) return false;
  // With a hideDelay of 3, a button started at second 10 hides once the clock passes 13.
  return static_cast<float>(world().time().realtimeSinceStartup()) - startRealTime > hideDelay;
}

void EasyDebugGuiButton::OnGUI() {
  const bool playing = engine::Editing::IsPlaying(world());
  if (!playing && !drawInEditorMode) return;
  engine::ImmediateGui& gui = engine::ImmediateGui::Of(world());
  if (skin) gui.skin = skin;
  const engine::Color kept = gui.color;
  // Outside play nothing counts as hidden, so an author still sees Invisible buttons.
  const bool hidden = playing && Hidden();
  if (hidden) gui.color = engine::Color(1, 1, 1, 0);
  const bool pressed = gui.Button(ScreenRect(gui.screenSize()), label);
  // The colour belongs to the shared GUI, so it is put back before other panels draw.
  gui.color = kept;
  // An Invisible button is not there for the player: it takes no clicks (an auto-hidden one does).
  if (pressed && !(playing && visibility == Visibility::Invisible)) clicked.Invoke();
}

void EasyDebugGuiButtonLayout::UpdateLayout() {
  int i = 0;
  for (EasyDebugGuiButton* button : gameObject()->GetComponentsInChildren<EasyDebugGuiButton>(false)) {
    if (!button->isActiveAndEnabled()) continue;
    button->pivotPosition = pivotPosition;
    button->SetPositionX(pivotOffset.x);
    // The index counts enabled buttons only, so a disabled one leaves no gap. With offset 10,
    // height 50 and space 5 the buttons sit at 10, 65 and 120; for bottom pivots the stack grows
    // upward.
    button->SetPositionY(pivotOffset.y + static_cast<float>(i) * (buttonSize.y + space));
    button->SetWidth(buttonSize.x);
    button->SetHeight(buttonSize.y);
    ++i;
  }
}

}  // namespace wx
