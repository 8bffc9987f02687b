#pragma once
// The world's tubes (the vines) as the main camera sees them (without a camera, in pixels from the
// middle of the screen, as the particles are): a strip along the drawn part of each tube, as wide
// on screen as the tube's rings, in its material's colour.
#include <vector>

#include "app/window/draw_list.h"
#include "engine/render/camera.h"
#include "engine/world.h"

namespace wx {

// Appends a mesh item for every switched-on tube with a drawn part in front of the camera (none:
// every one).
void AddTubeMeshes(engine::World& world, const engine::Camera* camera, const engine::Screen& screen,
                   std::vector<DrawItem>& items);

}  // namespace wx
