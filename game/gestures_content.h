#pragma once
// The mage's gestures the player chooses: the clips it may play for its victory, the choice kept in
// the save, the player's mage playing the chosen one when it wins, and the gestures page (below the
// medals page) with a mage that previews them and the expressions menu that has it play one.
#include "engine/math/vector.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Resources;
}  // namespace engine

namespace wx {

class CustomizableAnimationSetting;
class SceneBuilding;
class TreeTransitionElement;

// The gestures' clips, the actions and the setting that lists them, the previewing mage's graph
// and the page's texts (after the mages' content).
void RegisterGestureContent(engine::Resources& resources);
// Every action the player customizes; none before the content is registered.
CustomizableAnimationSetting* GestureSetting();
// Has the model's animator play the player's chosen gestures in place of the clips they replace.
void AddGestureCustomizer(engine::GameObject& model, engine::Animator& animator);
// The gestures page below the parent page, opened by the button (which Back selects again); its
// expressions menu is a page below it.
TreeTransitionElement* AddGesturesPage(SceneBuilding& scene, engine::GameObject* canvas, TreeTransitionElement* parent,
                                       engine::Button* opener);

}  // namespace wx
