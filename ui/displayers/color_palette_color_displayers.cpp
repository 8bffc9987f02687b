/*
 * Reads a palette asset's effective colour once per call and passes it to the object's displayers
 * or to the listeners of onColorChanged. Nothing here watches the asset, so a later override shows
 * only after another DisplayColor or Sync. One-shot components remove themselves as the last step.
 */
#include "ui/displayers/color_palette_color_displayers.h"

#include "engine/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "transitions/color_displayer.h"

namespace wx {

void ColorPaletteColorDisplayer::SetPaletteColor(ColorPaletteColor* value) {
  if (paletteColor.get() == value) return;
  paletteColor = value;
  DisplayColor();
}

void ColorPaletteColorDisplayer::SetPaletteColorByObject(engine::Object* paletteColorAsObject) {
  SetPaletteColor(dynamic_cast<ColorPaletteColor*>(paletteColorAsObject));
}

void ColorPaletteColorDisplayer::DisplayColor() {
  if (ColorPaletteColor* asset = paletteColor.get()) {
    const engine::Color color = asset->Color();
    if (auto* displayer = GetComponent<ColorDisplayer>()) {
      displayer->SetColor(color);
    } else {
      if (auto* text = GetComponent<engine::Text>()) text->SetColor(color);
      if (auto* graphic = GetComponent<engine::Graphic>()) graphic->SetColor(color);
      if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetColor(color);
    }
  }
  // Reached with or without an asset, so a one-shot displayer needs its paletteColor set before it
  // is enabled.
  if (destroyAfterDisplay) world().Destroy(this);
}

void ColorPaletteColorSync::Sync() {
  ColorPaletteColor* asset = Actor().get();
  onColorChanged.Invoke(asset ? asset->Color() : engine::Color::white);
  if (destroyAfterDisplay) world().Destroy(this);
}

}  // namespace wx
