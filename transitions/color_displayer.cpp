#include "transitions/color_displayer.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"

namespace wx {
namespace {

using ColorType = GenericColorDisplayer::ColorType;

std::string_view PropertyOf(const std::string& name) { return name.empty() ? engine::Material::kMainColor : name; }

}  // namespace

void ColorDisplayer::DisplayHtmlColor(std::string_view htmlString) {
  engine::Color color;
  if (htmlString.empty() || !engine::ColorUtility::TryParseHtmlString(htmlString, color)) {
    engine::Log::Info(std::string("DisplayHtmlColor failed to parse: ") + std::string(htmlString), this);
    return;
  }
  Display(color);
}

ColorType GenericColorDisplayer::MyColorType() const {
  if (GetComponent<engine::Graphic>()) return ColorType::GraphicColor;
  if (GetComponent<engine::SpriteRenderer>()) return ColorType::SpriteColor;
  if (auto* renderer = GetComponent<engine::Renderer>()) {
    engine::Material* material = renderer->sharedMaterial();
    if (material && (materialPropertyName.empty() || material->HasColor(materialPropertyName)))
      return ColorType::RendererMaterialColor;
  }
  if (GetComponent<engine::Light>()) return ColorType::LightColor;
  return ColorType::Unkown;
}

bool GenericColorDisplayer::Choose() {
  if (chosen_ != ColorType::Unkown && target_) return true;
  chosen_ = MyColorType();
  switch (chosen_) {
    case ColorType::GraphicColor:
      target_ = GetComponent<engine::Graphic>();
      break;
    case ColorType::SpriteColor:
      target_ = GetComponent<engine::SpriteRenderer>();
      break;
    case ColorType::RendererMaterialColor:
      target_ = GetComponent<engine::Renderer>();
      break;
    case ColorType::LightColor:
      target_ = GetComponent<engine::Light>();
      break;
    default:
      target_ = nullptr;
      break;
  }
  return chosen_ != ColorType::Unkown;
}

engine::Color GenericColorDisplayer::GetDisplayingColor() {
  if (!Choose()) return engine::Color(0, 0, 0, 0);
  switch (chosen_) {
    case ColorType::GraphicColor:
      return static_cast<engine::Graphic*>(target_.get())->color();
    case ColorType::SpriteColor:
      return static_cast<engine::SpriteRenderer*>(target_.get())->color();
    case ColorType::RendererMaterialColor: {
      auto* renderer = static_cast<engine::Renderer*>(target_.get());
      engine::Material* material = tintSharedMaterial ? renderer->sharedMaterial() : renderer->material();
      return material ? material->GetColor(PropertyOf(materialPropertyName)) : engine::Color::white;
    }
    case ColorType::LightColor:
      return static_cast<engine::Light*>(target_.get())->color();
    default:
      return engine::Color(0, 0, 0, 0);
  }
}

void GenericColorDisplayer::Display(engine::Color color) {
  if (!Choose()) {
    engine::Log::WarningFormat(this, "Cannot find valid DisplayColor method on {0}!", gameObject());
    return;
  }
  switch (chosen_) {
    case ColorType::GraphicColor:
      static_cast<engine::Graphic*>(target_.get())->SetColor(color);
      break;
    case ColorType::SpriteColor:
      static_cast<engine::SpriteRenderer*>(target_.get())->SetColor(color);
      break;
    case ColorType::RendererMaterialColor: {
      auto* renderer = static_cast<engine::Renderer*>(target_.get());
      engine::Material* material = tintSharedMaterial ? renderer->sharedMaterial() : renderer->material();
      if (material) material->SetColor(PropertyOf(materialPropertyName), color);
      break;
    }
    case ColorType::LightColor:
      static_cast<engine::Light*>(target_.get())->SetColor(color);
      break;
    default:
      break;
  }
}

engine::Color MultiColorDisplayer::GetDisplayingColor() {
  for (const auto& displayer : colorDisplayers)
    if (displayer) return displayer->Color();
  return engine::Color::white;
}

void MultiColorDisplayer::Display(engine::Color color) {
  for (const auto& displayer : colorDisplayers)
    if (displayer) displayer->SetColor(color);
}

}  // namespace wx
