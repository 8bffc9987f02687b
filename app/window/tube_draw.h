#pragma once
// The world's meshes (the tubes of the vines, the thorns and the trails) and lines as the main
// camera sees them (without a camera, in pixels from the middle of the screen, as the particles
// are): each mesh's triangles in its material's colour times its vertex colours, shaded by their
// normals so that a tube looks round; each line as a strip as wide as its widths.
#include <vector>

#include "app/window/draw_list.h"
#include "engine/render/camera.h"
#include "engine/world.h"

namespace wx {

// Appends a mesh item for every switched-on mesh renderer whose object's mesh filter has a mesh,
// and for every switched-on line of two or more positions, with a part in front of the camera
// (none: every one). Triangles with a point the camera cannot place are left out.
void AddWorldMeshes(engine::World& world, const engine::Camera* camera, const engine::Screen& screen,
                    std::vector<DrawItem>& items);

}  // namespace wx
