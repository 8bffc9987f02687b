/*
 * Forwards reads and writes of texture, colour and emission properties to a material. Each call
 * first asks engine::IsAlive, so a null or destroyed material is never dereferenced. The texture,
 * offset, scale and colour helpers then pass the name through TextureName or ColorName, while the
 * emission helpers use the constant names from the header. No state is kept here and a missing
 * material is not logged.
 */
#include "framework/extensions/material_extension_methods.h"

namespace wx::MaterialExtensionMethods {

using engine::Color;
using engine::Material;
using engine::Texture;
using engine::Vector2;

namespace {

// An empty name selects the main property of that kind.
std::string_view TextureName(std::string_view name) { return name.empty() ? Material::kMainTexture : name; }
// Kept apart from TextureName because an empty name must resolve to a colour property here, not to
// a texture property.
std::string_view ColorName(std::string_view name) { return name.empty() ? Material::kMainColor : name; }

}  // namespace

Texture* GetTextureFallbackToMain(const Material* material, std::string_view name) {
  return engine::IsAlive(material) ? material->GetTexture(TextureName(name)) : nullptr;
}

void SetTextureFallbackToMain(Material* material, std::string_view name, Texture* value) {
  if (engine::IsAlive(material)) material->SetTexture(TextureName(name), value);
}

Vector2 GetTextureOffsetFallbackToMain(const Material* material, std::string_view name) {
  return engine::IsAlive(material) ? material->GetTextureOffset(TextureName(name)) : Vector2::zero;
}

void SetTextureOffsetFallbackToMain(Material* material, std::string_view name, Vector2 value) {
  if (engine::IsAlive(material)) material->SetTextureOffset(TextureName(name), value);
}

Vector2 GetTextureScaleFallbackToMain(const Material* material, std::string_view name) {
  // A missing material gives (0, 0), not the neutral factor (1, 1), so a caller that multiplies by
  // the result gets zero.
  return engine::IsAlive(material) ? material->GetTextureScale(TextureName(name)) : Vector2::zero;
}

void SetTextureScaleFallbackToMain(Material* material, std::string_view name, Vector2 value) {
  if (engine::IsAlive(material)) material->SetTextureScale(TextureName(name), value);
}

Color GetColorFallbackToMain(const Material* material, std::string_view name) {
  return engine::IsAlive(material) ? material->GetColor(ColorName(name)) : Color::white;
}

void SetColorFallbackToMain(Material* material, std::string_view name, Color value) {
  if (engine::IsAlive(material)) material->SetColor(ColorName(name), value);
}

Color GetEmissionColor(const Material* material) {
  // Differs in every component, alpha included, from the opaque white that GetColorFallbackToMain
  // gives for a missing material.
  return engine::IsAlive(material) ? material->GetColor(kEmissionColor) : Color(0, 0, 0, 0);
}

void SetEmissionColor(Material* material, Color value) {
  if (engine::IsAlive(material)) material->SetColor(kEmissionColor, value);
}

Texture* GetEmissionTexture(const Material* material) {
  return engine::IsAlive(material) ? material->GetTexture(kEmissionMap) : nullptr;
}

void SetEmissionTexture(Material* material, Texture* value) {
  if (engine::IsAlive(material)) material->SetTexture(kEmissionMap, value);
}

}  // namespace wx::MaterialExtensionMethods
