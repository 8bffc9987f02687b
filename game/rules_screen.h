#pragma once
// The rules screen as the scenes hold it: a panel over the rest of the interface with a page
// machine of a navigation page (how the duel is played, and a ring of the spells' icons laid out as
// a table: each element a line with its name, the spell its back row casts on oneself and the one
// its front row casts at the opponent, under the columns' headings) and one
// page for each spell a mage casts, with buttons to turn the pages and to close the screen. It
// is hidden until asked for; asking for a page shows it. It covers a part of the interface, or
// is a page of a menu tree.
#include "engine/game_object.h"

namespace engine {
class Resources;
}  // namespace engine

namespace wx {

class RulesUiController;
class SceneBuilding;
class TreeTransitionElement;

// The screen's own texts, in English and Chinese.
void RegisterRulesScreenTexts(engine::Resources& resources);

// Builds the screen on the canvas. While it is shown, `covered` (when given) is hidden.
RulesUiController* BuildRulesScreen(SceneBuilding& scene, engine::GameObject* canvas,
                                    engine::GameObject* covered = nullptr);

// Builds the screen on the canvas as a page of a menu tree below `parent`: asking for a page of
// the rules goes to it, its Close button goes back. The controller is on the page's object.
TreeTransitionElement* BuildRulesPage(SceneBuilding& scene, engine::GameObject* canvas, TreeTransitionElement* parent);

// Opens the screen at its navigation page.
void OpenRules(RulesUiController* rules);

// Closes the screen as its Close button does, when it is shown.
void CloseRules(RulesUiController* rules);

}  // namespace wx
