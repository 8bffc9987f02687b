#pragma once
// One renderer of a creature's model whose material can be swapped and whose colours can be
// painted at once or changed over time (through the colour transition and displayer beside it),
// and put back as they were when it started.
#include <string_view>

#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace wx {

class ColorTransitionManager;
class GenericColorDisplayer;

class CreaturePaintableBody : public engine::Behaviour {
 public:
  static constexpr std::string_view colorName = "_Color";
  static constexpr std::string_view highLightColorName = "_HColor";
  static constexpr std::string_view shadowColorName = "_SColor";
  static constexpr std::string_view outlineColorName = "_OutlineColor";

  engine::Ref<engine::Material> OriginMaterial;
  engine::Color OriginColor{0, 0, 0, 1};

  ColorTransitionManager* Manager() const;
  GenericColorDisplayer* Displayer() const;
  engine::Renderer* Renderer() const { return GetComponent<engine::Renderer>(); }

  void PaintMaterial(engine::Material* material);
  void PaintHighLightColor(engine::Color color) { Paint(highLightColorName, color); }
  void PaintShadowColor(engine::Color color) { Paint(shadowColorName, color); }
  void PaintOutlineColor(engine::Color color) { Paint(outlineColorName, color); }
  // The starting material back, with its starting main colour.
  void Recover();

  void ChangeColor(engine::Color color) { ChangeMaterialColorByName(colorName, color); }
  void ChangeHighLightColor(engine::Color color) { ChangeMaterialColorByName(highLightColorName, color); }
  void ChangeShadowColor(engine::Color color) { ChangeMaterialColorByName(shadowColorName, color); }
  void ChangeOutlineColor(engine::Color color) { ChangeMaterialColorByName(outlineColorName, color); }
  // Animates the property from its current colour to the given one.
  void ChangeMaterialColorByName(std::string_view name, engine::Color color);

  void RecoverColorChange() { RecoverColorChangeByName(colorName); }
  void RecoverHighLightColorChange() { RecoverColorChangeByName(highLightColorName); }
  void RecoverShadowColorChange() { RecoverColorChangeByName(shadowColorName); }
  void RecoverOutlineColorChange() { RecoverColorChangeByName(outlineColorName); }
  // Animates the property back to the colour it had before its change.
  void RecoverColorChangeByName(std::string_view name);

  void Start() override;

 private:
  void Paint(std::string_view name, engine::Color color);
};

}  // namespace wx
