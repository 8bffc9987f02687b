#include "game/duel_scene.h"

#include <limits>
#include <string>

#include "duel/ai_mage_behaviour.h"
#include "duel/creature.h"
#include "duel/creature_behaviour_selector.h"
#include "duel/creature_operation_detector.h"
#include "duel/game_context.h"
#include "duel/game_controller.h"
#include "duel/game_goals.h"
#include "duel/player_mage_behaviour.h"
#include "duel/remote_mage_behaviour.h"
#include "duel/round_controller.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/scene_building.h"
#include "framework/numbers/bool_behaviour.h"
#include "framework/numbers/int_behaviour.h"
#include "motion/spawn/template_spawner.h"
#include "persistence/match/local_match_saver.h"
#include "presentation/creature_ui.h"
#include "progression/rules_ui_controller.h"
#include "rules/board/elements_board.h"
#include "rules/board/elements_source.h"
#include "rules/board/spell_element_button.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/spells/spell_caster.h"
#include "ui/buttons/button_extended.h"

namespace wx {

namespace {

using engine::GameObject;
using engine::RectTransform;

engine::World& CurrentWorld() { return engine::World::Current(); }

// A tile as a scene file holds it: a button with an icon and a hidden tint overlay, and the two
// flags presentation follows.
void BuildElementTile(GameObject& root) {
  root.AddComponent<RectTransform>();
  root.AddComponent<ButtonExtended>();
  GameObject* icon = root.world().CreateGameObject<RectTransform>("Icon", &root);
  icon->AddComponent<engine::Image>();
  GameObject* tint = root.world().CreateGameObject<RectTransform>("Tint", &root);
  tint->AddComponent<engine::Image>();
  tint->SetActive(false);
  auto* tile = root.AddComponent<SpellElementButton>();
  tile->iconRectTransform = static_cast<RectTransform*>(icon->transform());
  tile->tintImage = tint->GetComponent<engine::Image>();
  tile->active = root.AddComponent<BoolBehaviour>();
  tile->isAppearing = root.AddComponent<BoolBehaviour>();
}

engine::Prefab* ElementTileTemplate() {
  engine::Resources& resources = CurrentWorld().resources();
  if (auto* made = resources.Load<engine::Prefab>(kElementTileTemplate)) return made;
  return resources.CreateAt<engine::Prefab>(kElementTileTemplate, "element_tile", &BuildElementTile);
}

// --- the creatures -------------------------------------------------------------------------

// The computer's turn behaviour.
CreatureBehaviour* AddComputerBehaviour(GameObject* behaviours) { return behaviours->AddComponent<AiMageBehaviour>(); }

// The behaviours a creature may be played by, below it, in the order of the behaviour types; the
// opponent's selector follows the game context's opponent type, the local side always plays.
void AddBehaviours(SceneBuilding& scene, Creature* creature, bool isOpponent) {
  GameObject* behaviours = scene.Make("Behaviours", creature->gameObject());
  auto* selector = creature->gameObject()->GetComponent<CreatureBehaviourSelector>();
  CreatureBehaviour* computer = AddComputerBehaviour(scene.Make("Computer", behaviours));
  auto* local = scene.Make("Local Player", behaviours)->AddComponent<PlayerMageBehaviour>();
  auto* remote = scene.Make("Remote Player", behaviours)->AddComponent<RemoteMageBehaviour>();
  if (isOpponent) {
    if (GameContext* context = GameContext::Instance()) selector->opponentTypeSaver = context->opponentType;
    selector->behaviourByOpponentTypes = {computer, local, remote};
  } else {
    selector->behaviourByOpponentTypes = {local};
  }
}

// The spells a creature casts, by element and row.
void AddSpellCaster(Creature* creature) { creature->gameObject()->AddComponent<SpellCaster>(); }

// The creature's interface on the canvas, holding its board: the local side at the bottom.
void AddInterface(SceneBuilding& scene, Creature* creature, GameObject* canvas) {
  const float side = creature->index == 0 ? -1.f : 1.f;
  GameObject* uiObject = scene.MakeRect(creature->name() + " UI", canvas, {0, side * 300}, {900, 400});
  auto* ui = uiObject->AddComponent<CreatureUi>();
  ui->actor = creature;
  GameObject* boardObject = scene.MakeRect("Board", uiObject, {0, 0}, {700, 200});
  boardObject->AddComponent<TemplateSpawner>()->template_ = ElementTileTemplate();
  auto* board = boardObject->AddComponent<ElementsBoard>();
  board->interactable = boardObject->AddComponent<BoolBehaviour>();
  board->displayAsSample = boardObject->AddComponent<BoolBehaviour>();
  board->SetOwner(creature);
  ui->board = board;
  creature->SetUi(ui);
}

Creature* BuildCreature(SceneBuilding& scene, int index, GameObject* canvas) {
  GameObject* body = scene.Make(index == 0 ? "Player" : "Opponent");
  body->SetTag(Creature::kTag);
  body->AddComponent<ElementsSource>();
  Creature::RequireComponents(*body);
  auto* creature = body->AddComponent<Creature>();
  creature->index = index;
  creature->id = index;
  body->AddComponent<CreatureOperationDetector>();
  AddSpellCaster(creature);
  AddBehaviours(scene, creature, index == 1);
  AddInterface(scene, creature, canvas);
  return creature;
}

// --- the game controller -------------------------------------------------------------------

// The round controller of the two creatures, the local side first, each a faction of its own.
VsGameRoundController* AddRoundController(GameObject* controller, Creature* player, Creature* opponent) {
  auto* rounds = controller->AddComponent<VsGameRoundController>();
  rounds->factions = {{{player}}, {{opponent}}};
  for (engine::Ref<IntBehaviour>* number : {&rounds->roundNumber, &rounds->operationsCount}) {
    *number = controller->AddComponent<IntBehaviour>();
    (*number)->maxValue = std::numeric_limits<int>::max();
  }
  return rounds;
}

// The goals of the match; a duel of these modes has none beyond one side's death.
void AddGoals(GameObject* controller) { controller->AddComponent<GameGoals>(); }

// The saver that keeps the running match in the save file.
void AddLocalMatchSaver(GameController* gameController) {
  gameController->localMatchSaver = gameController->gameObject()->AddComponent<LocalMatchSaver>();
}

// The rules screen, hidden until asked for.
void AddRulesScreen(SceneBuilding& scene, GameController* gameController, GameObject* canvas) {
  GameObject* screen = scene.MakeRect("Rules", canvas, {0, 0}, {1600, 900});
  gameController->ui.rules = screen->AddComponent<RulesUiController>();
  screen->SetActive(false);
}

}  // namespace

DuelScene BuildDuelScene() {
  DuelScene made;
  SceneBuilding scene;
  made.canvas = scene.MakeCanvas();
  for (int index = 0; index < 2; ++index) made.creatures[index] = BuildCreature(scene, index, made.canvas);
  made.creatures[0]->opponent = made.creatures[1];
  made.creatures[1]->opponent = made.creatures[0];

  made.gameController = scene.Make("GameController");
  made.gameController->SetTag(GameController::kTag);
  auto* gameController = made.gameController->AddComponent<GameController>();
  made.rounds = AddRoundController(made.gameController, made.creatures[0], made.creatures[1]);
  AddGoals(made.gameController);
  AddLocalMatchSaver(gameController);
  AddRulesScreen(scene, gameController, made.canvas);
  scene.Finish();
  return made;
}

void RegisterDuelScene(engine::World& world) {
  world.scenes().Register(kDuelScene, [] { BuildDuelScene(); });
}

}  // namespace wx
