#pragma once
// The particles of the world's playing systems as the main camera sees them (without one, as the
// mages' models are drawn: a world unit a pixel, from the middle of the screen): one mesh a system,
// each particle a soft disc of its colour and size, brightest in the middle and clear at its rim,
// added to what is below when the system's renderer draws with an additive material. Below the
// highest quality level only a share of each system's particles is drawn: (level + 1) / levels.
#include <vector>

#include "app/window/draw_list.h"
#include "engine/render/camera.h"
#include "engine/world.h"

namespace wx {

// Appends a mesh item for every active system with particles in front of the camera.
void AddParticleMeshes(engine::World& world, const engine::Camera* camera, const engine::Screen& screen,
                       std::vector<DrawItem>& items);

}  // namespace wx
