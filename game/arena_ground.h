#pragma once
// The ground the mages stand on: stones scattered at each mage's feet, each given its own shape,
// stone, turn and pebble when the duel loads and then merged, stone by stone kind, into one mesh
// each; and a stream at the player's feet whose water flows along its own texture coordinates.
// Looks only.
#include <string_view>

namespace engine {
class Resources;
}  // namespace engine

namespace wx {

class SceneBuilding;

inline constexpr std::string_view kStoneMaterialPath = "Visuals/stone";
inline constexpr std::string_view kMossyStoneMaterialPath = "Visuals/mossy stone";
inline constexpr std::string_view kStreamMaterialPath = "Visuals/stream";

// The stones' shapes and materials and the stream's material, in the resources.
void RegisterArenaGround(engine::Resources& resources);

// The ground in the scene being built.
void BuildArenaGround(SceneBuilding& scene);

}  // namespace wx
