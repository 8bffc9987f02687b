#pragma once
// The ground the mages stand on: stones scattered at each mage's feet, each given its own shape,
// stone, turn, pebble or tuft and bent reed when the duel loads and then merged, stone by stone
// kind, into one mesh each; and a stream at the player's feet whose water flows along its own texture coordinates.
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
inline constexpr std::string_view kReedMeshPath = "Visuals/reed";
inline constexpr std::string_view kReedSwayClipPath = "Visuals/reed sway";
inline constexpr std::string_view kPebbleTemplatePath = "Visuals/pebble";
inline constexpr std::string_view kTuftTemplatePath = "Visuals/tuft";

// The stones' shapes and materials, the reeds' blade and sway, the templates of the pebbles and
// tufts, and the stream's material, in the resources.
void RegisterArenaGround(engine::Resources& resources);

// The ground in the scene being built.
void BuildArenaGround(SceneBuilding& scene);

}  // namespace wx
