#pragma once
// The arena's spirit: a glowing wisp that drifts to and fro over the player's side of the duel,
// high on the left where nothing else stands, waiting a moment at each end of its way, with a
// smaller wisp trailing it. As the rounds change the spirit's glow dies down and kindles again,
// and the wisp's with it; where the wisp passes through the spirit's glow it flares. Looks only.
namespace wx {

class ObjectMovementApplier;
class SceneBuilding;
class VsGameRoundController;

// Seconds the spirit waits at each end of its way.
inline constexpr float kArenaSpiritWait = 1.5f;

// Seconds the spirit's glow stays out when the rounds change.
inline constexpr float kArenaSpiritDimSeconds = 1.2f;
// Particles of the spirit's glow that must enter the wisp at once to make it flare, and how many
// particles the flare gives out.
inline constexpr int kWispFlareParticles = 4;

// The spirit, its way and its trailing wisp in the scene being built; the spirit's applier. The
// rounds (none for none) dim the spirit as they change.
ObjectMovementApplier* BuildArenaSpirit(SceneBuilding& scene, VsGameRoundController* rounds);

}  // namespace wx
