#pragma once
// How the mages' and spells' render parts and materials change as they play: each mage's figure
// divided into render parts with its own copies of its materials (its robe first) and flashing
// when hit; a lasting effect's glow pulsing by a colour tween; the water spells' surface
// scrolling over one run-time copy of its material shared by every water spell; and a spell's
// trail as a tube along the path of its sparks.
#include "engine/math/color.h"

namespace engine {
class GameObject;
class Resources;
}  // namespace engine

namespace wx {

class Creature;

// The materials, textures and meshes the looks below use.
void RegisterSpellLooks(engine::Resources& resources);

// How long a hit flashes the mage's figure: three blinks.
inline constexpr float kHitFlashSeconds = 0.39f;

// On the mage's model, whose figure is under `figure`, with `robe` the robe's shape.
void AddMageRenderParts(engine::GameObject& model, engine::GameObject& figure, engine::GameObject* robe,
                        Creature* creature);
void AddEffectGlow(engine::GameObject& root, engine::Color dim, engine::Color bright);
// A surface `size` metres across, scrolling.
void AddWaterSurface(engine::GameObject& parent, float size);
// On the object of the sparks' particle system.
void AddTrailTube(engine::GameObject& sparks, engine::Color color, float radius);

}  // namespace wx
