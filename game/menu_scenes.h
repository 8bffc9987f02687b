#pragma once
// The scenes around the duel, built in code from the components a scene file would hold:
// "Initialization" (the start: the global services, then the way home when the game starts with
// it), "Home" (the home menu) and "Game Preloader" (the step that picks the duel of the game
// mode). Every change of scene goes behind the global screen cover.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {
class Button;
}  // namespace engine

namespace wx {

inline constexpr const char* kInitializationScene = "Initialization";
inline constexpr const char* kHomeScene = "Home";
inline constexpr const char* kGamePreloaderScene = "Game Preloader";

class TreeTransitionElement;

// Makes the object a page of a menu tree below `parent` (none for the root): it fades in and out
// and takes input only while fully shown; a keeper of the selection on it waits for that too.
// Goto shows it, Back goes to its parent.
TreeTransitionElement* MakeMenuPage(engine::GameObject* object, TreeTransitionElement* parent);
// The page opens by `opener`, which holds the selection again when it closes by `back`; the keys
// start on `first` on the page.
void LinkMenuPage(TreeTransitionElement* page, engine::Button* opener, engine::Button* back, engine::GameObject* first);

// Goes back a page when the player cancels (Escape, Backspace, a pad's B): from the current page
// of the tree below `root`, unless that is the root itself or the selection answers Cancel
// itself.
class MenuTreeBackOnCancel : public engine::Behaviour {
 public:
  engine::Ref<TreeTransitionElement> root;

  void Update() override;
};

// Each builds into the scene being loaded.
void BuildInitializationScene();
void BuildHomeScene();
void BuildGamePreloaderScene();

// Registers the texts of the menus and the three scenes, in this order of build index.
void RegisterMenuScenes(engine::World& world);

}  // namespace wx
