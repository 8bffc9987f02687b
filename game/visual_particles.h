#pragma once
// What the spells' and effects' visuals are drawn with: glowing particles, sized in the pixels the
// stage counts in.
#include <string_view>

#include "engine/math/color.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace wx {

// The stage counts in pixels, as the mages' models do: the visuals' sizes, speeds and distances
// are given in metres of a mage's height (about two), this many pixels each.
inline constexpr float kVisualUnit = 100;
// The particles glow: their colours add up where they overlap.
inline constexpr std::string_view kGlowMaterialPath = "Visuals/particle glow";
// The thorns of the thorn vine.
inline constexpr std::string_view kThornMaterialPath = "Visuals/thorn";
// The vines' bark.
inline constexpr std::string_view kVineMaterialPath = "Visuals/vine";

// A particle system that waits for nothing: it plays as its object comes alive. Its particles are
// `size` metres across and live up to `lifetime` seconds, fading and shrinking as they go.
engine::ParticleSystem* AddParticles(engine::GameObject& object, engine::Color color, float size, float lifetime);

}  // namespace wx
