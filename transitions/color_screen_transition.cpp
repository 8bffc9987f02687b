#include "transitions/color_screen_transition.h"

#include "engine/gui.h"
#include "engine/math/rect.h"
#include "engine/world.h"

namespace wx {

namespace {
// In front of the overlay drawn at the default depth.
constexpr int kOverlayDepth = -1;
}  // namespace

void ColorScreenTransition::OnEnable() {
  // First: the base rule may switch the object off again, which takes the drawing away.
  engine::Gui::Of(world()).drawing.Add(this, &ColorScreenTransition::OnGUI);
  ValueTransitionManager::OnEnable();
}

void ColorScreenTransition::OnDisable() {
  ValueTransitionManager::OnDisable();
  engine::Gui::Of(world()).drawing.Remove(this, &ColorScreenTransition::OnGUI);
}

void ColorScreenTransition::OnGUI() {
  if (progressValue == 0) return;
  if (!whiteTexture_) whiteTexture_ = engine::Texture::whiteTexture();
  engine::Color tint = color;
  tint.a *= progressValue;
  const engine::Screen& screen = world().screen();
  engine::Gui::Of(world()).DrawTexture(
      engine::Rect(0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)), whiteTexture_.get(),
      tint, kOverlayDepth);
}

}  // namespace wx
