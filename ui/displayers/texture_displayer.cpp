/*
 * Picks a raw image or a renderer's material once, then sends reads and writes to that target. The
 * choice is remembered but the component is not: it is fetched again on each call, so one removed
 * since then gives no texture on a read and makes a write do nothing.
 */
#include "ui/displayers/texture_displayer.h"

#include <string_view>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/raw_image.h"

namespace wx {

TextureDisplayer::DisplayTargetType TextureDisplayer::DisplayTarget() {
  if (!chosen_) {
    // Marked even when neither is found, so the target then stays unknown: reads give none, and
    // each write logs a warning.
    chosen_ = true;
    // Tested first, so the raw image wins when the object has both.
    if (GetComponent<engine::RawImage>())
      target_ = DisplayTargetType::RawImage;
    else if (GetComponent<engine::Renderer>())
      target_ = DisplayTargetType::RendererMaterial;
  }
  return target_;
}

engine::Material* TextureDisplayer::TargetMaterial() {
  auto* renderer = GetComponent<engine::Renderer>();
  if (!renderer) return nullptr;
  // Reads come through here as well, so even asking for the texture requests the renderer's own
  // material unless useSharedMaterial is set.
  return useSharedMaterial ? renderer->sharedMaterial() : renderer->material();
}

engine::Texture* TextureDisplayer::Texture() {
  const std::string_view name = materialTextureName.empty() ? engine::Material::kMainTexture : materialTextureName;
  switch (DisplayTarget()) {
    case DisplayTargetType::RawImage: {
      auto* image = GetComponent<engine::RawImage>();
      return image ? image->texture() : nullptr;
    }
    case DisplayTargetType::RendererMaterial: {
      engine::Material* material = TargetMaterial();
      return material ? material->GetTexture(name) : nullptr;
    }
    default:
      return nullptr;
  }
}

void TextureDisplayer::SetTexture(engine::Texture* texture) {
  const std::string_view name = materialTextureName.empty() ? engine::Material::kMainTexture : materialTextureName;
  switch (DisplayTarget()) {
    case DisplayTargetType::RawImage:
      if (auto* image = GetComponent<engine::RawImage>()) image->SetTexture(texture);
      break;
    case DisplayTargetType::RendererMaterial:
      if (engine::Material* material = TargetMaterial()) material->SetTexture(name, texture);
      break;
    default:
      engine::Log::WarningFormat(this, "Don't know how to display texture for {0}.", gameObject());
      break;
  }
}

}  // namespace wx
