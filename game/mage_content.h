#pragma once
// How the mages look and move, made in code: each mage's model of coloured parts (robe, face,
// hat, hands, staff, feet, the glow of its chest), its clips (idle, defending, conjuring, casting,
// hit, healed, dodging, swapping, dying, winning) and the animator graph that plays them from the
// parameters the creature's animation control writes; and the skins' colour sets.
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"

namespace engine {
class AnimationClip;
class GameObject;
class Resources;
}  // namespace engine

namespace wx {

class Creature;
class SceneBuilding;

inline constexpr const char* kMagesFolder = "Mages/";

// The clips, graphs and part materials of both mages.
void RegisterMageContent(engine::Resources& resources);
// The model below the creature's object, on its side of the duel and facing the other side; none
// when the content is not registered.
engine::GameObject* BuildMageModel(SceneBuilding& scene, Creature* creature);
// A mage's figure under a new object of that name, without a creature: the player's mage (side 0)
// or the opponent's (1), with its points and its model, for an animator of its own.
engine::GameObject* BuildMageFigure(SceneBuilding& scene, engine::GameObject* parent, const char* name, int side);
// A clip of a mage ("idle", "win", ...); none when there is no such clip.
engine::AnimationClip* MageClip(engine::Resources& resources, int side, const char* name);
// Where the creature's mage stands (its feet), in pixels from the middle of the screen as the
// canvas counts them.
engine::Vector3 MageStandPosition(const Creature* creature);
// A skin's colour set: the robe's colour, with its trim, shadow and outline.
engine::Material* MakeSkinMaterial(engine::Resources& resources, const char* name, engine::Color robe,
                                   engine::Color trim);

}  // namespace wx
