#pragma once
// The duel's camera and what shakes it: an orthographic main camera over the stage (which counts
// in pixels of a screen 1080 high), keeping its shape between 16:10 and 2:1 with bars outside it;
// a hit on either mage shakes it by a shake clip of the content, scaled by the damage, and rumbles
// the pads through their own shake; the quality level steps down when frames run slow.
#include "engine/resources.h"

namespace wx {

class SceneBuilding;
class Creature;

// Half the height of the stage the camera shows, in the stage's units.
inline constexpr float kDuelViewHalfHeight = 540;
// The damage of a hit that shakes at the clips' own strength; more shakes harder, up to twice.
inline constexpr float kDamageOfFullShake = 20;

inline constexpr const char* kCameraShakeChannel = "Shakes/camera";
inline constexpr const char* kPadShakeChannel = "Shakes/pads";
inline constexpr const char* kHitShakeClip = "Shakes/hit";
inline constexpr const char* kHitRumbleClip = "Shakes/hit rumble";

// The shake channels and clips.
void RegisterShakeContent(engine::Resources& resources);

// The camera, the shakes of both mages' hits, the pad's rumble and the quality step-down.
void AddDuelCamera(SceneBuilding& scene, Creature* player, Creature* opponent);

}  // namespace wx
