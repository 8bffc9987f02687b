#pragma once
// How the mages' and spells' render parts and materials change as they play: each mage's figure
// divided into render parts with its own copies of its materials (its robe first) and flashing
// when hit; a lasting effect's glow pulsing by a colour tween; the water spells' surface
// scrolling over one run-time copy of its material shared by every water spell; and a spell's
// trail as a tube along the path of its sparks. A mage's robe shines less as its hit points go,
// its figure glows green for a moment when healed, ices over while frozen, and its robe is lit
// while it is the mage's round.
#include <string_view>

#include "engine/math/color.h"

namespace engine {
class GameObject;
class Resources;
}  // namespace engine

namespace wx {

class Creature;

// The texture that scrolls over water, and the grid of one unit that it is drawn on.
inline constexpr std::string_view kRippleTexturePath = "Visuals/ripples";
inline constexpr std::string_view kSurfaceGridMeshPath = "Visuals/surface grid";
// What a mage's figure wears over its parts: a healing glow for a moment, ice while frozen, a
// light over its robe in its round.
inline constexpr std::string_view kHealGlowMaterialPath = "Visuals/heal glow";
inline constexpr std::string_view kIceMaterialPath = "Visuals/ice";
inline constexpr std::string_view kRoundLightMaterialPath = "Visuals/round light";
// How shiny a material is drawn, from 0 (dull) to 1.
inline constexpr std::string_view kShininessProperty = "_Shininess";

// The materials, textures and meshes the looks below use.
void RegisterSpellLooks(engine::Resources& resources);

// How long a hit flashes the mage's figure: three blinks.
inline constexpr float kHitFlashSeconds = 0.39f;

// On the mage's model, whose figure is under `figure`, with `robe` the robe's shape.
void AddMageRenderParts(engine::GameObject& model, engine::GameObject& figure, engine::GameObject* robe,
                        Creature* creature);
// A glow behind a lasting effect, pulsing from `dim` to `bright`, its colour shown by the end of
// the effect's particles (`aura`, none for none) too.
void AddEffectGlow(engine::GameObject& root, engine::Color dim, engine::Color bright, engine::GameObject* aura);
// A surface `size` metres across, scrolling.
void AddWaterSurface(engine::GameObject& parent, float size);
// On the object of the sparks' particle system.
void AddTrailTube(engine::GameObject& sparks, engine::Color color, float radius);

}  // namespace wx
