/*
 * Keeps a material's named colours, floats and textures in separate maps, so one name can hold a
 * value of each kind. Setters create a missing entry, while getters only look up and fall back to
 * a default, so reading never adds a property. A texture, its offset and its scale share one slot,
 * whichever is set first.
 */
#include "engine/render/material.h"

#include <utility>

namespace engine {

Material::Material(std::string name) : Asset(std::move(name)) { SetColor(Color::white); }

Color Material::GetColor(std::string_view name) const {
  auto it = colors_.find(name);
  return it != colors_.end() ? it->second : Color(0, 0, 0, 0);
}

void Material::SetColor(std::string_view name, Color color) {
  auto it = colors_.find(name);
  if (it != colors_.end())
    it->second = color;
  else
    colors_.emplace(std::string(name), color);
}

// The reference stays valid when other names are added, since a map does not move its entries.
Material::TextureSlot& Material::Slot(std::string_view name) {
  auto it = textures_.find(name);
  if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
  return it->second;
}

const Material::TextureSlot* Material::FindSlot(std::string_view name) const {
  auto it = textures_.find(name);
  return it != textures_.end() ? &it->second : nullptr;
}

Texture* Material::GetTexture(std::string_view name) const {
  const TextureSlot* slot = FindSlot(name);
  return slot ? slot->texture.get() : nullptr;
}

void Material::SetTexture(std::string_view name, Texture* texture) { Slot(name).texture = texture; }

Vector2 Material::GetTextureOffset(std::string_view name) const {
  const TextureSlot* slot = FindSlot(name);
  return slot ? slot->offset : TextureSlot{}.offset;
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) { Slot(name).offset = offset; }

Vector2 Material::GetTextureScale(std::string_view name) const {
  const TextureSlot* slot = FindSlot(name);
  return slot ? slot->scale : TextureSlot{}.scale;
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) { Slot(name).scale = scale; }

// Compares exactly, as small whole numbers are exact in a float: 2 gives Additive, while 2.5 or an
// unset value gives Alpha.
Material::BlendMode Material::blendMode() const {
  const float value = GetFloat(kBlend);
  if (value == static_cast<float>(BlendMode::Additive)) return BlendMode::Additive;
  if (value == static_cast<float>(BlendMode::Multiply)) return BlendMode::Multiply;
  return BlendMode::Alpha;
}

}  // namespace engine
