#pragma once
// The world's meshes (the tubes of the vines, the thorns and the trails, the spells' surfaces) and
// lines as the main camera sees them (without a camera, in pixels from the middle of the screen,
// as the particles are): each mesh's triangles in its material's colour and tint times its vertex
// colours and its main texture where its texture coordinates fall (through the texture's offset
// and scale, wrapped), shaded by their normals so that a tube looks round, added to what is below
// for an additive material; each line as a strip as wide as its widths.
#include <vector>

#include "app/window/draw_list.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/world.h"

namespace wx {

// The tint a material's colour is multiplied by, where it has one.
inline constexpr std::string_view kTintColor = "_TintColor";
// How shiny a material is, from 0 to 1, where it says: a dull one (0) is drawn at 60 % of its
// brightness.
inline constexpr std::string_view kShininess = "_Shininess";

// The material's colour times its tint, dimmed by its dullness; the fallback without a material.
engine::Color MaterialDrawColor(const engine::Material* material, engine::Color fallback);
// The colour of the material's main texture at the texture coordinates, through its offset and
// scale and wrapped into the texture; white without a texture that has pixels.
engine::Color SampleMainTexture(const engine::Material* material, engine::Vector2 uv);

// Appends a mesh item for every switched-on mesh renderer whose object's mesh filter has a mesh
// (in the order of their materials' render queues, those of one queue in the world's order),
// and for every switched-on line of two or more positions, with a part in front of the camera
// (none: every one). Triangles with a point the camera cannot place are left out.
void AddWorldMeshes(engine::World& world, const engine::Camera* camera, const engine::Screen& screen,
                    std::vector<DrawItem>& items);

}  // namespace wx
