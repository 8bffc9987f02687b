#include "game/duel_scene.h"

#include <limits>
#include <string>
#include <vector>

#include "duel/ai_mage_behaviour.h"
#include "duel/battle_game_configure.h"
#include "duel/creature.h"
#include "duel/creature_behaviour_selector.h"
#include "duel/creature_operation_detector.h"
#include "duel/env_settings_controller.h"
#include "duel/game_context.h"
#include "duel/game_controller.h"
#include "duel/game_goals.h"
#include "duel/player_mage_behaviour.h"
#include "duel/player_mage_input_by_pointer.h"
#include "duel/player_mage_input_by_selection.h"
#include "duel/player_mage_input_by_selection_board_nav.h"
#include "duel/remote_mage_behaviour.h"
#include "duel/round_controller.h"
#include "duel/saves/local_match_saver.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "framework/numbers/bool_behaviour.h"
#include "framework/numbers/int_behaviour.h"
#include "game/arena_ground.h"
#include "game/arena_spirit.h"
#include "game/duel_camera.h"
#include "game/duel_journal.h"
#include "game/duel_status.h"
#include "game/encounter_content.h"
#include "game/env_content.h"
#include "game/font_content.h"
#include "game/mage_content.h"
#include "game/match_result_screen.h"
#include "game/medal_content.h"
#include "game/menu_scenes.h"
#include "game/rules_content.h"
#include "game/rules_screen.h"
#include "game/scene_building.h"
#include "game/selection_preview.h"
#include "game/spell_visuals_content.h"
#include "game/story_duel.h"
#include "game/turn_point_icons.h"
#include "input/vinput/vinput_action_asset.h"
#include "input/vinput/vinput_button_by_input.h"
#include "localization/change_font_by_language.h"
#include "localization/format_text_displayer.h"
#include "localization/localization_text_asset.h"
#include "localization/localized_text_displayer.h"
#include "motion/layout/transform_layout.h"
#include "motion/spawn/template_spawner.h"
#include "presentation/creature_event_trigger.h"
#include "presentation/creature_model.h"
#include "presentation/creature_ui.h"
#include "progression/rules_ui_controller.h"
#include "rules/board/elements_board.h"
#include "rules/board/elements_source.h"
#include "rules/board/spell_element_button.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/spells/spell_caster.h"
#include "ui/commands/load_scene_command.h"
#include "ui/displayers/text_displayer.h"
#include "ui/selection/keep_child_selectables_selected.h"

namespace wx {

namespace {

using engine::GameObject;
using engine::RectTransform;

engine::World& CurrentWorld() { return engine::World::Current(); }

constexpr const char* kMatchTextsFolder = "Texts/Match/";

// The match's own texts.
constexpr SceneText kMatchTexts[] = {
    {"confirm", "Confirm", "确认"},
    {"cancel", "Cancel", "取消"},
    {"leave", "Home", "主页"},
    {"move", "Move", "移动"},
};

LocalizationTextAsset* MatchTextOf(const std::string& name) { return SceneTextOf(kMatchTextsFolder, name); }

engine::Prefab* ElementTileTemplate() {
  engine::Resources& resources = CurrentWorld().resources();
  if (auto* made = resources.Load<engine::Prefab>(kElementTileTemplate)) return made;
  return resources.CreateAt<engine::Prefab>(kElementTileTemplate, "element_tile", &BuildLookedTileTemplate);
}

// --- the input ------------------------------------------------------------------------------

VinputActionAsset* Action(const char* path) { return CurrentWorld().resources().Load<VinputActionAsset>(path); }

// The confirm and cancel actions, held while the engine's buttons of the same names are.
void AddInputFeed(SceneBuilding& scene) {
  auto* feed = scene.Make("Vinput")->AddComponent<VinputButtonByInput>();
  feed->buttonActions = {Action(kConfirmAction), Action(kCancelAction)};
  feed->buttonNames.clear();
}

// --- the creatures -------------------------------------------------------------------------

// The computer's turn behaviour.
CreatureBehaviour* AddComputerBehaviour(GameObject* behaviours) { return behaviours->AddComponent<AiMageBehaviour>(); }

// What lets a person play the local behaviour on the board: the keys move the selection between
// the tiles and the confirm and cancel actions build, consume and drop chains; the pointer presses
// and drags over tiles. The opponent's board faces the local one, so its rows are inverted.
void AddPlayerInput(PlayerMageBehaviour* local, bool boardIsInverted) {
  GameObject* holder = local->gameObject();
  auto* selection = holder->AddComponent<PlayerMageInputBySelection>();
  selection->playerMageBehaviour = local;
  selection->confirmAction = Action(kConfirmAction);
  selection->cancelAction = Action(kCancelAction);
  selection->boardIsInverted = boardIsInverted;
  holder->AddComponent<PlayerMageInputBySelectionBoardNav>();
  holder->AddComponent<PlayerMageInputByPointer>()->playerMageBehaviour = local;
}

// The behaviours a creature may be played by, below it, in the order of the behaviour types; the
// opponent's selector follows the game context's opponent type, the local side always plays.
void AddBehaviours(SceneBuilding& scene, Creature* creature, bool isOpponent) {
  GameObject* behaviours = scene.Make("Behaviours", creature->gameObject());
  auto* selector = creature->gameObject()->GetComponent<CreatureBehaviourSelector>();
  CreatureBehaviour* computer = AddComputerBehaviour(scene.Make("Computer", behaviours));
  auto* local = scene.Make("Local Player", behaviours)->AddComponent<PlayerMageBehaviour>();
  AddPlayerInput(local, isOpponent);
  auto* remote = scene.Make("Remote Player", behaviours)->AddComponent<RemoteMageBehaviour>();
  if (isOpponent) {
    if (GameContext* context = GameContext::Instance()) selector->opponentTypeSaver = context->opponentType;
    selector->behaviourByOpponentTypes = {computer, local, remote};
  } else {
    selector->behaviourByOpponentTypes = {local};
  }
}

// The spells a creature casts, by element and row: each element's in and out spell.
void AddSpellCaster(Creature* creature) {
  creature->gameObject()->AddComponent<SpellCaster>()->spellGroupByElements = MageSpellGroups();
}

// Between the centres of neighbouring tiles.
constexpr float kTileSpacing = 100;

// The creature's standing on the far side of its board from the middle.
void AddStatus(SceneBuilding& scene, Creature* creature, GameObject* uiObject) {
  const float side = creature->index == 0 ? -1.f : 1.f;
  BuildCreatureStatus(scene, uiObject, creature, {0, side * 170});
}

// Between the middles of the two creatures' interfaces.
constexpr float kInterfacesApart = 600;

// The two creatures' interfaces, one above the other on a line through the middle of the screen
// in the order they are made: the local side's, made first, at the bottom.
GameObject* AddInterfacesLine(SceneBuilding& scene, GameObject* canvas) {
  GameObject* line = scene.MakeRect("Creature Interfaces", canvas, {0, 0}, {900, kInterfacesApart + 400});
  auto* layout = line->AddComponent<TransformLineLayout>(false);
  layout->axis = TransformLayout::LayoutAxis::Y;
  layout->offset = kInterfacesApart;
  layout->centered = true;
  return line;
}

// The creature's interface on the line of interfaces, holding its board.
void AddInterface(SceneBuilding& scene, Creature* creature, GameObject* line) {
  GameObject* uiObject = scene.MakeRect(creature->name() + " UI", line, {0, 0}, {900, 400});
  auto* ui = uiObject->AddComponent<CreatureUi>();
  ui->actor = creature;
  GameObject* boardObject = scene.MakeRect("Board", uiObject, {0, 0}, {700, 200});
  // The opponent's board faces the local one: mirrored, its front row is the one nearer the middle.
  if (creature->index == 1) boardObject->transform()->SetLocalScale({1, -1, 1});
  boardObject->AddComponent<TemplateSpawner>()->template_ = ElementTileTemplate();
  auto* board = boardObject->AddComponent<ElementsBoard>();
  // Seven tiles a row across the board's width, the two rows filling its height.
  board->buttonOffset = kTileSpacing;
  board->rowOffset = kTileSpacing / 2;
  board->interactable = boardObject->AddComponent<BoolBehaviour>();
  board->displayAsSample = boardObject->AddComponent<BoolBehaviour>();
  board->SetOwner(creature);
  ui->board = board;
  creature->SetUi(ui);
  AddStatus(scene, creature, uiObject);
}

Creature* BuildCreature(SceneBuilding& scene, int index, GameObject* interfaces) {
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
  AddInterface(scene, creature, interfaces);
  // Switched on once the whole scene is, so that its animation control finds the round controller.
  if (GameObject* model = BuildMageModel(scene, creature)) model->SetActive(false);
  return creature;
}

// --- the game controller -------------------------------------------------------------------

// Keeps the keys' selection on the boards' tiles: on the local side's board, and on the
// opponent's too when a second person plays it on this machine.
void AddSelectionKeeper(GameController* gameController, Creature* player, Creature* opponent) {
  ElementsBoard* board = player->Ui() ? player->Ui()->board.get() : nullptr;
  if (!board) return;
  auto* keeper = board->gameObject()->AddComponent<KeepChildSelectablesSelected>();
  ElementsBoard* other = opponent->Ui() ? opponent->Ui()->board.get() : nullptr;
  if (other && GameContext::OpponentType() == CreatureBehaviourType::LocalPlayer) {
    keeper->AddBonusRoot(other->gameObject()->transform());
  }
  gameController->ui.keepCreatureUisSelected = keeper;
}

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

// The battle environment of the match.
void AddEnvironment(SceneBuilding& scene) { scene.Make("Environment")->AddComponent<EnvSettingsController>(); }

// Sets the new match up before it plays: the versus modes' configure applies the player's saved
// choices for the mode (environment, skins, offsets) to the environment and the creatures. A saved
// match of the mode then replaces it when the match saver starts.
void SetUpMatch() {
  // The online match is set up by its host, and reaches the guest as the host's snapshot.
  if (GameContext::GameMode() == GameMode::RemoteVs) return;
  if (SetUpEncounterMatch()) return;
  if (SetUpStoryMatch()) return;
  auto* configure = CurrentWorld().resources().Load<BattleGameConfigure>(kBattleGameConfigurePath);
  if (!configure) return;
  configure->ConfigureByChoiceSavers();
  configure->Setup();
}

// The scene's game resources, through which the duel finds its spell texts.
void AddGameResources() { CreateGameResources(); }

// The window's own background, behind the rules read over a duel.
constexpr engine::Color kRulesBackdrop{18 / 255.f, 21 / 255.f, 32 / 255.f, 1};

// Switches a canvas off while its own object is enabled, on again when it is disabled.
class CanvasOffWhileShown : public engine::Behaviour {
 public:
  engine::Ref<engine::Canvas> canvas;
  void OnEnable() override { Switch(false); }
  void OnDisable() override { Switch(true); }

 private:
  void Switch(bool on) {
    if (canvas) canvas->SetEnabled(on);
  }
};

// The rules screen, hidden until asked for. While shown it covers the way home and the duel's
// interface (which stays as it is, only undrawn), on a backdrop of the window's background that
// hides the mages.
RulesUiController* AddRulesScreen(SceneBuilding& scene, GameController* gameController, GameObject* canvas,
                                  GameObject* covered, GameObject* interface) {
  RulesUiController* rules = BuildRulesScreen(scene, canvas, covered);
  gameController->ui.rules = rules;
  GameObject* screen = rules->gameObject();
  auto* backdrop = screen->AddComponent<engine::Image>();
  backdrop->SetColor(kRulesBackdrop);
  screen->AddComponent<CanvasOffWhileShown>()->canvas = interface->GetComponent<engine::Canvas>();
  return rules;
}

// The duel's interface: a canvas within the scene's, filling it.
GameObject* AddInterface(SceneBuilding& scene, GameObject* canvas) {
  GameObject* interface = scene.MakeRect("Duel Interface", canvas, {0, 0}, {0, 0});
  auto* rect = static_cast<RectTransform*>(interface->transform());
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  interface->AddComponent<engine::Canvas>();
  return interface;
}

// The way home in the middle of a match: the match stays saved for the next time.
LoadSceneCommand* AddLeave(SceneBuilding& scene, GameObject* canvas) {
  engine::Button* button =
      scene.MakeButton("Leave", canvas, {-800, 500}, {200, 60}, LocalizedText(MatchTextOf("leave")));
  auto* leave = button->gameObject()->AddComponent<LoadSceneCommand>();
  leave->sceneName = kHomeScene;
  leave->sceneTransition.enabled = true;
  button->onClick.AddListener(
      [leave = engine::Ref<LoadSceneCommand>(leave)] {
        if (leave) leave->Execute();
      },
      leave);
  return leave;
}

// --- the end of the match -----------------------------------------------------------------

// The preview of a selected cast on the left of the boards, what just happened on the right;
// between the boards the arena over the round, and the help line under it.
constexpr engine::Vector2 kPreviewPosition{-710, -20};
constexpr engine::Vector2 kArenaPosition{0, 150};
constexpr engine::Vector2 kRoundPosition{0, 50};
constexpr engine::Vector2 kHelpPosition{0, -80};
constexpr engine::Vector2 kSideTextSize{480, 420};
// The journal stands low, beside the player's board, under the opponent and the sparks of its hits,
// wide enough for its longest lines.
constexpr engine::Vector2 kJournalPosition{670, -320};
constexpr engine::Vector2 kJournalSize{560, 400};

// The time from a death to the result screen, in which the fallen mage's death plays out (its clip
// and the turn into it take 1.3 s).
constexpr float kResultDelay = 1.5f;

// Where the result screen's lines stand, from the top.
constexpr float kResultTop = 200;
constexpr float kResultLine = 80;

// The text of a line of the result screen, filled when the match ends.
FormatTextDisplayer* AddResultLine(SceneBuilding& scene, GameObject* screen, const std::string& name, int line) {
  GameObject* object =
      scene.MakeRect(name, screen, {0, kResultTop - kResultLine * static_cast<float>(line)}, {1200, 70});
  auto* text = object->AddComponent<engine::Text>();
  // As large as the labels, and drawn in the font of the language it shows.
  text->SetFontSize(SceneBuilding::kLabelFontSize);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  object->AddComponent<GenericTextDisplayer>();
  object->AddComponent<ChangeFontByLanguage>()->fontSettings = GameFontSettings();
  return object->AddComponent<FormatTextDisplayer>();
}

// The result screen in place of the duel, hidden until a creature dies; its button goes home.
// While it is shown, what it covers (the way home in the middle of a match and the duel's
// interface) is hidden.
void AddMatchEnd(SceneBuilding& scene, Creature* player, GameObject* canvas, std::vector<GameObject*> covered) {
  CreatureUi* ui = player->Ui();
  ui->winText = MatchResultText("win");
  ui->loseText = MatchResultText("lose");

  GameObject* object = scene.MakeRect("Result", canvas, {0, 0}, {1400, 800});
  auto* screen = object->AddComponent<MatchResultScreen>();
  screen->winner = AddResultLine(scene, object, "Winner", 0);
  screen->rounds = AddResultLine(scene, object, "Rounds", 1);
  for (int i = 0; i < 2; ++i)
    screen->hitPoints.emplace_back(AddResultLine(scene, object, "Hit Points " + std::to_string(i + 1), 2 + i));
  engine::Button* home = scene.MakeButton("Continue", object, {0, kResultTop - kResultLine * 5}, {300, 60},
                                          LocalizedText(MatchTextOf("leave")));
  screen->home = home;
  // The result holds the keys' selection over the boards'.
  auto* keeper = object->AddComponent<KeepChildSelectablesSelected>();
  keeper->priority = 1;
  keeper->defaultChildSelectable = home;
  auto* goHome = home->gameObject()->AddComponent<LoadSceneCommand>();
  goHome->sceneName = kHomeScene;
  goHome->sceneTransition.enabled = true;
  home->onClick.AddListener(
      [goHome = engine::Ref<LoadSceneCommand>(goHome)] {
        if (goHome && !goHome->IsExecuting()) goHome->Execute();
      },
      goHome);
  object->SetActive(false);

  auto* trigger = player->gameObject()->AddComponent<CreatureEventTrigger>();
  trigger->actor = player;
  std::vector<engine::Ref<GameObject>> hidden(covered.begin(), covered.end());
  const auto show = [screen = engine::Ref<MatchResultScreen>(screen), player = engine::Ref<Creature>(player),
                     hidden = std::move(hidden)] {
    VsGameRoundController* rounds = VsGameRoundController::Instance();
    if (!screen || !rounds || screen->gameObject()->activeSelf()) return;
    for (const engine::Ref<GameObject>& object : hidden)
      if (object) object->SetActive(false);
    screen->Show(*rounds, player.get());
  };
  // The match is over at the death; its result waits for the fall to be seen. Both sides falling
  // at once wait once.
  const auto finish = [trigger = engine::Ref<CreatureEventTrigger>(trigger), show](const engine::Ref<Creature>&) {
    if (trigger && !trigger->IsInvoking()) trigger->Invoke(show, kResultDelay);
  };
  trigger->onSelfKilled.AddListener(finish, trigger);
  trigger->onOpponentKilled.AddListener(finish, trigger);
}

}  // namespace

DuelScene BuildDuelScene() {
  DuelScene made;
  SceneBuilding scene;
  made.canvas = scene.MakeCanvas();
  made.interface = AddInterface(scene, made.canvas);
  AddInputFeed(scene);
  GameObject* interfaces = AddInterfacesLine(scene, made.interface);
  for (int index = 0; index < 2; ++index) made.creatures[index] = BuildCreature(scene, index, interfaces);
  // Where the interfaces stand is known now: the turn points go under the mages' feet.
  interfaces->GetComponent<TransformLineLayout>()->UpdateLayout();
  for (Creature* creature : made.creatures) BuildTurnPointIcons(scene, creature);
  made.creatures[0]->opponent = made.creatures[1];
  made.creatures[1]->opponent = made.creatures[0];
  AddSpellStage(scene, made.creatures[0], made.creatures[1]);

  made.gameController = scene.Make("GameController");
  made.gameController->SetTag(GameController::kTag);
  auto* gameController = made.gameController->AddComponent<GameController>();
  made.rounds = AddRoundController(made.gameController, made.creatures[0], made.creatures[1]);
  AddGoals(made.gameController);
  BuildArenaText(scene, made.interface, kArenaPosition);
  BuildRoundStatus(scene, made.interface, made.rounds, kRoundPosition);
  BuildDuelHelp(scene, made.interface, kHelpPosition);
  BuildCastPreview(scene, made.interface, made.rounds, kPreviewPosition, kSideTextSize);
  BuildDuelJournal(scene, made.interface, {made.creatures[0], made.creatures[1]}, kJournalPosition, kJournalSize);
  AddLocalMatchSaver(gameController);
  AddSelectionKeeper(gameController, made.creatures[0], made.creatures[1]);
  made.leave = AddLeave(scene, made.canvas);
  made.rules = AddRulesScreen(scene, gameController, made.canvas, made.leave->gameObject(), made.interface);
  AddMatchEnd(scene, made.creatures[0], made.canvas, {made.leave->gameObject(), made.interface});
  AddGameResources();
  AddMedalsToDuel(scene, made.interface);
  AddEnvironment(scene);
  BuildArenaSpirit(scene, made.rounds);
  BuildArenaGround(scene);
  AddDuelCamera(scene, made.creatures[0], made.creatures[1]);
  AddStoryParts(scene, made);
  scene.Finish();
  for (Creature* creature : made.creatures)
    if (CreatureModel* model = creature->gameObject()->GetComponentInChildren<CreatureModel>(true))
      model->gameObject()->SetActive(true);
  SetUpMatch();
  return made;
}

void RegisterDuelScene(engine::World& world) {
  RegisterSceneTexts(world.resources(), kMatchTextsFolder, kMatchTexts);
  RegisterMatchResultTexts(world.resources());
  RegisterDuelStatusTexts(world);
  const struct {
    const char* path;
    const char* vinputName;
    const char* title;
  } actions[] = {
      {kConfirmAction, "Submit", "confirm"}, {kCancelAction, "Cancel", "cancel"}, {kMoveAction, "Vertical", "move"}};
  for (const auto& action : actions) {
    auto* asset = world.resources().CreateAt<VinputActionAsset>(action.path, action.title);
    asset->vinputName = action.vinputName;
    asset->title = LocalizedText(MatchTextOf(action.title));
  }
  RegisterDuelControlGlyphs(world);
  world.scenes().Register(kDuelScene, [] { BuildDuelScene(); });
}

}  // namespace wx
