#pragma once
// Helpers on a material whose property name may be left empty to mean the main texture or main
// colour, and the emission colour and map. Getters on a missing material (none or destroyed) give
// the value said below; setters on one do nothing.
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace wx::MaterialExtensionMethods {

inline constexpr std::string_view kEmissionColor = "_EmissionColor";
inline constexpr std::string_view kEmissionMap = "_EmissionMap";

engine::Texture* GetTextureFallbackToMain(const engine::Material* material, std::string_view name);  // none
void SetTextureFallbackToMain(engine::Material* material, std::string_view name, engine::Texture* value);
engine::Vector2 GetTextureOffsetFallbackToMain(const engine::Material* material, std::string_view name);  // (0, 0)
void SetTextureOffsetFallbackToMain(engine::Material* material, std::string_view name, engine::Vector2 value);
engine::Vector2 GetTextureScaleFallbackToMain(const engine::Material* material, std::string_view name);  // (0, 0)
void SetTextureScaleFallbackToMain(engine::Material* material, std::string_view name, engine::Vector2 value);
engine::Color GetColorFallbackToMain(const engine::Material* material, std::string_view name);  // opaque white
void SetColorFallbackToMain(engine::Material* material, std::string_view name, engine::Color value);

engine::Color GetEmissionColor(const engine::Material* material);  // (0, 0, 0, 0)
void SetEmissionColor(engine::Material* material, engine::Color value);
engine::Texture* GetEmissionTexture(const engine::Material* material);  // none
void SetEmissionTexture(engine::Material* material, engine::Texture* value);

}  // namespace wx::MaterialExtensionMethods
