#pragma once
// Palette colours put on scene objects: the displayer tints its object with the asset's effective
// colour; the sync raises a colour event with its actor's colour. Either can be one-shot: it
// applies the colour when enabled and removes itself.
#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/object.h"
#include "engine/scene_event.h"
#include "framework/agents/agent_behaviour.h"
#include "ui/displayers/color_palette_color.h"

namespace wx {

class ColorPaletteColorDisplayer : public engine::Behaviour {
 public:
  engine::Ref<ColorPaletteColor> paletteColor;
  bool destroyAfterDisplay = false;

  ColorPaletteColor* PaletteColor() const { return paletteColor.get(); }
  // A different asset is stored and shown; the same one does nothing.
  void SetPaletteColor(ColorPaletteColor* value);
  // Anything that is not a palette colour sets none.
  void SetPaletteColorByObject(engine::Object* paletteColorAsObject);
  // Through the object's colour displayer when it has one, else on its text, graphic and sprite
  // renderer.
  void DisplayColor();

  void OnEnable() override { DisplayColor(); }
};

class ColorPaletteColorSync : public AgentBehaviour<ColorPaletteColor> {
 public:
  class ColorEvent : public engine::SceneEvent<engine::Color> {};

  bool destroyAfterDisplay = false;
  ColorEvent onColorChanged;

  // Raises the actor's effective colour (opaque white without an actor).
  void Sync();

  void OnEnable() override { Sync(); }

 protected:
  void OnActorChanged(ActorType previous) override {
    AgentBehaviour<ColorPaletteColor>::OnActorChanged(std::move(previous));
    Sync();
  }
};

}  // namespace wx
