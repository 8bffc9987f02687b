// The terminal's view of a duel: what it shows of the creatures, boards and selection, where
// presses on tiles land, and what it tells of what just happened.
#include "app/terminal/duel_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

#include "app/terminal/duel_shortcuts.h"
#include "app/terminal/menu_view.h"
#include "app/terminal/screen_composer.h"
#include "app/terminal/screen_points.h"
#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/game_context.h"
#include "duel/game_resources.h"
#include "duel/tests/match_test.h"
#include "duel/tests/runtime_game_context.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/duel_journal.h"
#include "game/duel_scene.h"
#include "game/duel_status.h"
#include "game/game_content.h"
#include "game/medal_content.h"
#include "game/scene_building.h"
#include "game/selection_preview.h"
#include "localization/localization.h"
#include "localization/localization_settings.h"
#include "persistence/document/save_file.h"
#include "progression/rules_ui_controller.h"
#include "rules/board/elements_board.h"
#include "rules/board/elements_source.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_work_info.h"
#include "rules/spells/spell_localized_text_storage.h"
#include "rules/spells/spell_setting.h"
#include "rules/tests/english_game_resources.h"

namespace wx {
namespace {

// The duel tests' match, played in English, on a screen of 800x600 pixels.
class DuelViewTest : public duel_test::MatchTest {
 protected:
  DuelViewTest() {
    // Character widths come from the locale, as in the game.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    SetUpEnglishGameResources(world(), world().resources().Create<SpellLocalizedTextStorage>("storage"));
    world().screen().width = 800;
    world().screen().height = 600;
    rounds = MakeRoundController();
    rounds->SetAutoPlayOnStart(false);
    BuildDuelInterface();
    Tick();
  }

  // What the duel scene shows of the match on its canvas, which the view reads.
  void BuildDuelInterface() {
    RegisterDuelStatusTexts(world());
    RegisterMatchResultTexts(world().resources());
    SceneBuilding scene;
    engine::GameObject* canvas = scene.MakeRect("Canvas", nullptr, {0, 0}, {800, 600});
    canvas->AddComponent<engine::Canvas>();
    BuildCreatureStatus(scene, canvas, enemy, {0, 200});
    BuildCreatureStatus(scene, canvas, player, {0, -200});
    BuildRoundStatus(scene, canvas, rounds, {0, 0});
    BuildDuelJournal(scene, canvas, {player, enemy}, {-200, 0}, {300, 200});
    BuildCastPreview(scene, canvas, rounds, {200, 0}, {300, 200});
  }

  // The game speaks Chinese from now on.
  static void SpeakChinese() {
    LocalizationSettings::Instance()->availableLanguageTypes.push_back(LocalizationLanguageTypes::Chinese);
    Localization::SetCurrentLanguage(LocalizationLanguageTypes::Chinese);
  }

  // The view drawn on an 80x24 terminal after a frame, as the front end draws it.
  void Draw() {
    Tick();
    grid = CellGrid({80, 24});
    mapping = CellMapping(grid.size(), {800, 600});
    view.Draw(world(), grid, mapping);
  }

  // The glyphs of `count` cells of the row from the column on (a wide glyph's second cell adds
  // nothing).
  std::string Cells(int row, int column, int count) const {
    std::string text;
    for (int c = column; c < column + count; ++c) text += grid.At(c, row).glyph;
    return text;
  }

  // The row whose text holds `text`; -1 when none does.
  int RowOf(const std::string& text) const {
    for (int row = 0; row < grid.rows(); ++row)
      if (grid.RowText(row).find(text) != std::string::npos) return row;
    return -1;
  }

  VsGameRoundController* rounds = nullptr;
  DuelView view;
  CellGrid grid;
  CellMapping mapping;
};

TEST_F(DuelViewTest, ShowsBothCreaturesWithTheirHitPointsTurnsAndEffectsAndWhoseRoundItIs) {
  enemy->Stats()->SetHpCurrent(15);
  rounds->SetupRoundFor(player, 2);
  rounds->roundNumber->SetValue(4);
  // The bars glide to the hit points left.
  RunFor(1);
  Draw();

  EXPECT_EQ(Cells(0, 0, 30), "  Round 4   Player's round    ");
  const int enemyRow = RowOf("Computer");
  const int playerRow = RowOf("Player   HP");
  ASSERT_GE(enemyRow, 0);
  ASSERT_GT(playerRow, enemyRow);
  EXPECT_EQ(Cells(enemyRow, 0, 60), "  Computer   HP 15/30 ██████████░░░░░░░░░░   Turns 0/3      ");
  EXPECT_EQ(Cells(playerRow, 0, 60), "▶ Player   HP 30/30 ████████████████████   Turns 2/3        ");
  // The bar of the opponent, low on hit points after more damage, turns red.
  enemy->Stats()->SetHpCurrent(9);
  RunFor(1);
  Draw();
  EXPECT_EQ(Cells(enemyRow, 0, 42), "  Computer   HP  9/30 ██████░░░░░░░░░░░░░░");
  EXPECT_EQ(grid.At(22, enemyRow).style.foreground, TerminalColor::Red);
  EXPECT_EQ(grid.At(20, playerRow).style.foreground, TerminalColor::Green);
  EXPECT_NE(RowOf("Effects: none"), -1);
  EXPECT_EQ(Cells(23, 0, 30), "  arrows move   Enter/Space se");
}

TEST_F(DuelViewTest, ShowsEachBoardWithItsElementsInTheirColoursFrontRowsFacingEachOther) {
  Draw();
  // Row 0 of the layout is the back row, row 1 the front.
  const std::string back = "   火  火  火  火  水  水  木 ";
  const std::string front = "   火  金  土  水  木  火  土 ";
  const int enemyBack = RowOf(back);
  ASSERT_GE(enemyBack, 0);
  EXPECT_NE(grid.RowText(enemyBack + 1).find(front), std::string::npos);
  int playerFront = -1;
  for (int row = enemyBack + 2; row < grid.rows(); ++row)
    if (grid.RowText(row).find(front) != std::string::npos) playerFront = row;
  ASSERT_GT(playerFront, enemyBack + 1);
  EXPECT_NE(grid.RowText(playerFront + 1).find(back), std::string::npos);

  const Cell& fire = grid.At(3, enemyBack);
  EXPECT_EQ(fire.glyph, "火");
  EXPECT_EQ(fire.style.foreground, TerminalColor::Red);
  EXPECT_EQ(grid.At(19, enemyBack).style.foreground, TerminalColor::Blue);   // water
  EXPECT_EQ(grid.At(27, enemyBack).style.foreground, TerminalColor::Green);  // wood
  EXPECT_EQ(grid.At(7, enemyBack + 1).style.foreground, TerminalColor::White);  // metal
  EXPECT_EQ(grid.At(11, enemyBack + 1).style.foreground, TerminalColor::Yellow);  // earth
}

TEST_F(DuelViewTest, ShowsTheSelectionAndWhatItWouldDo) {
  struct Case {
    std::vector<int> tiles;
    std::string shown;
  };
  const Case cases[] = {
      {{3, 4}, "Swap"},
      {{0, 1}, "Generate 土"},  // fire generates earth
      {{0, 1, 2}, "Cast FireInHaste, power 3"},
      {{0, 1, 2, 3}, "Cast FireInHaste, power 4"},
      {{5}, ""},  // one tile does nothing yet
  };
  ElementsBoard* board = player->ElementsBoard();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    board->ClearActiveButtons();
    for (int tile : c.tiles) board->AddActiveButtonAt(tile);
    Draw();
    const int backRow = RowOf("Player   HP") - 2;
    const int frontRow = backRow - 1;
    EXPECT_EQ(Cells(frontRow, 33, 30), c.shown + std::string(static_cast<size_t>(30 - TextWidth(c.shown)), ' '));
    for (int tile = 0; tile < 7; ++tile)
      EXPECT_EQ(grid.At(3 + 4 * tile, backRow).style.reverse,
                std::find(c.tiles.begin(), c.tiles.end(), tile) != c.tiles.end())
          << tile;
  }
}

TEST_F(DuelViewTest, ATileWithTheNavigationOnItStandsInBrackets) {
  engine::GameObject* events = Make("EventSystem");
  auto* system = events->AddComponent<engine::EventSystem>();
  system->SetSelectedGameObject(player->ElementsBoard()->buttons[8]->gameObject());
  Draw();
  const int frontRow = RowOf("Player   HP") - 3;
  EXPECT_EQ(Cells(frontRow, 0, 16), "   火 [金] 土  水");
}

TEST_F(DuelViewTest, APressOnATileLandsOnTheTile) {
  ElementsBoard* board = enemy->ElementsBoard();
  for (int i = 0; i < 14; ++i)
    board->buttons[static_cast<size_t>(i)]->iconRectTransform->SetPosition({100.f + 10.f * i, 500, 0});
  Draw();
  const int backRow = RowOf("Computer") + 2;
  for (int column : {2, 3, 4, 5})
    EXPECT_EQ(mapping.ScreenPoint({column, backRow}), (engine::Vector2{100, 500})) << column;
  EXPECT_EQ(mapping.ScreenPoint({2 + 4 * 3, backRow + 1}), (engine::Vector2{200, 500}));
  EXPECT_EQ(mapping.ScreenPoint({6, backRow}), ScreenCentre(*board->buttons[1]->iconRectTransform, nullptr));
}

TEST_F(DuelViewTest, ShowsTheComingElementsAlreadyDrawnAndDrawsNoMore) {
  auto* source = player->gameObject()->AddComponent<ElementsSource>();
  player->elementsSource = source;
  source->futureElementals = {ElementType::Water, ElementType::Metal};
  Draw();
  const int backRow = RowOf("Player   HP") - 2;
  EXPECT_EQ(Cells(backRow, 33, 16), "Coming: 水 金   ");
  EXPECT_EQ(source->futureElementals.size(), 2u);
}

TEST_F(DuelViewTest, TellsWhatJustHappenedNewestLast) {
  Draw();
  player->ApplyDamage(3);
  enemy->Stats()->SetHpCurrent(20);
  enemy->HealHP(2);
  Draw();
  const int first = RowOf("Player受到");
  ASSERT_GE(first, 0);
  EXPECT_EQ(Cells(first, 0, 19), "  Player受到3点伤害");
  EXPECT_EQ(Cells(first + 1, 0, 21), "  Computer恢复2点生命");
}

// While the round changes, and before the first round, the coming round has no number or turns
// yet: the heading names only who comes next.
TEST_F(DuelViewTest, TheHeadingNamesWhoComesNextWhileTheRoundChanges) {
  rounds->roundNumber->SetValue(3);
  rounds->SetupRoundFor(player, 1);
  Draw();
  EXPECT_EQ(Cells(0, 0, 30), "  Round 3   Player's round    ");
  rounds->StartRoundFor(enemy);
  Tick();
  ASSERT_TRUE(rounds->IsChangingRound());
  Draw();
  EXPECT_EQ(Cells(0, 0, 30), "  Next: Computer              ");
  SpeakChinese();
  Draw();
  EXPECT_EQ(grid.RowText(0).substr(0, 20), "  下一位：电脑");
}

TEST_F(DuelViewTest, TwoPeopleAtTheKeyboardArePlayer1AtTheBottomAndPlayer2) {
  duel_test::CreateRuntimeGameContext(world().resources());
  GameContext::SetGameMode(GameMode::LocalVs);
  rounds->SetupRoundFor(enemy, 3);
  rounds->roundNumber->SetValue(1);
  Draw();
  EXPECT_EQ(Cells(0, 0, 30), "  Round 1   Player 2's round  ");
  const int top = RowOf("Player 2   HP");
  ASSERT_GE(top, 0);
  EXPECT_GT(RowOf("Player 1   HP"), top);
}

TEST_F(DuelViewTest, TheJournalKeepsTheNewestLinesAndStartsAfreshForOtherCreatures) {
  player->description = "The player";
  player->Stats()->hpTotal = 100;
  player->Stats()->SetHpCurrent(100);
  DuelJournal& journal = *world().FindObjectOfType<DuelJournal>();
  journal.Follow({player});
  for (int amount = 1; amount <= 8; ++amount) player->ApplyDamage(amount);
  ASSERT_EQ(journal.Lines().size(), DuelJournal::kKeptLines);
  EXPECT_EQ(journal.Lines().front(), "The player受到3点伤害");
  EXPECT_EQ(journal.Lines().back(), "The player受到8点伤害");
  // The journal's text holds its lines, one a line, for the window to draw.
  const std::string text = journal.GetComponent<engine::Text>()->text();
  EXPECT_EQ(text.substr(0, text.find('\n')), "The player受到3点伤害");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);
  journal.Follow({player});
  EXPECT_EQ(journal.Lines().size(), DuelJournal::kKeptLines);

  journal.Follow({enemy});
  EXPECT_TRUE(journal.Lines().empty());
  EXPECT_EQ(journal.GetComponent<engine::Text>()->text(), "");
  player->ApplyDamage(1);
  EXPECT_TRUE(journal.Lines().empty());
  enemy->ApplyDamage(4);
  ASSERT_EQ(journal.Lines().size(), 1u);
  EXPECT_EQ(journal.Lines().back(), "Computer受到4点伤害");
}

// Each cast is told with its caster, spell and power before what it does, in either language.
TEST_F(DuelViewTest, TheJournalNamesTheCasterAndSpellOfEachCastBeforeItsResults) {
  struct Case {
    LocalizationLanguageTypes language;
    const char* cast;
  };
  const Case cases[] = {
      {LocalizationLanguageTypes::English, "Player casts FireOutFlame (power 4)."},
      {LocalizationLanguageTypes::Chinese, "玩家施放FireOutFlame（法术能量4）"},
  };
  for (const Case& c : cases) {
    if (c.language == LocalizationLanguageTypes::Chinese) SpeakChinese();
    DuelJournal& journal = *Make("Journal")->AddComponent<DuelJournal>();
    journal.Follow({player, enemy});
    player->CastSpell(flame, 1);
    RunFor(4);
    ASSERT_FALSE(journal.Lines().empty()) << c.cast;
    EXPECT_EQ(journal.Lines()[0], c.cast) << ::testing::PrintToString(journal.Lines());
  }
}

// Each a sentence about the creature's effect (here in the spell texts' own words).
TEST_F(DuelViewTest, TheJournalTellsAnEffectThatWorkedByItsTitleAndMessage) {
  struct Case {
    const char* message;
    const char* line;
  };
  const Case cases[] = {
      {"", "Computer的SpikyVine生效"},
      {"行动点数 + 1", "Computer的SpikyVine：行动点+1"},
      // A message naming its effect is not named twice.
      {"SpikyVine 回合-1", "Computer的SpikyVine：行动点-1"},
  };
  DuelJournal& journal = *world().FindObjectOfType<DuelJournal>();
  journal.Follow({enemy});
  const auto vine = std::make_shared<Effect>(EffectType::SpikyVine, EffectDurationType::Temporary, 2);
  for (const Case& c : cases) {
    enemy->Effects()->OnEffectWorked(vine, EffectWorkInfo{c.message, false, nullptr, vine});
    EXPECT_EQ(journal.Lines().back(), c.line);
  }
}

TEST_F(DuelViewTest, AppliesWhileTheSceneHoldsARoundControllerAndNeedsATerminalOf80x24) {
  ScreenComposer composer;
  composer.AddView(std::make_unique<DuelView>());
  composer.AddView(std::make_unique<MenuView>());
  CellGrid small({79, 24});
  CellMapping smallMapping;
  EXPECT_FALSE(composer.Compose(world(), small, smallMapping));
  EXPECT_NE(small.RowText(12).find("needs 80x24, is 79x24"), std::string::npos);

  CellGrid large({100, 30});
  rounds->roundNumber->SetValue(1);
  Tick();
  EXPECT_TRUE(composer.Compose(world(), large, smallMapping));
  EXPECT_EQ(large.RowText(0).substr(0, 9), "  Round 1");

  engine::DestroyImmediate(rounds->gameObject());
  EXPECT_TRUE(composer.Compose(world(), small, smallMapping));
}

TEST_F(DuelViewTest, QLeavesTheDuelForTheHomeScene) {
  bool homeBuilt = false;
  world().scenes().Register(kLeaveDuelScene, [&] { homeBuilt = true; });
  ASSERT_TRUE(HandleDuelShortcut(world(), engine::KeyCode::Q));
  Tick();
  EXPECT_TRUE(homeBuilt);
  EXPECT_FALSE(view.AppliesTo(world()));
  // Outside a duel the letters are the game's own.
  EXPECT_FALSE(HandleDuelShortcut(world(), engine::KeyCode::Q));
}

// The game's own duel scene, as the terminal shows it once the match plays.
class GameDuelViewTest : public engine::testing::EngineTest {
 protected:
  GameDuelViewTest() { std::setlocale(LC_CTYPE, "C.UTF-8"); }
};

TEST_F(GameDuelViewTest, ShowsTheGamesDuelSceneWithBothBoardsFull) {
  RegisterGameContent(world());
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  RunFor(1.5f);
  DuelView view;
  ASSERT_TRUE(view.AppliesTo(world()));
  CellGrid grid({80, 24});
  CellMapping mapping(grid.size(), {1920, 1080});
  view.Draw(world(), grid, mapping);
  EXPECT_NE(grid.RowText(2).find("Computer   HP 30/30"), std::string::npos) << grid.RowText(2);
  EXPECT_NE(grid.RowText(17).find("Player   HP 30/30"), std::string::npos) << grid.RowText(17);
  const std::string glyphs[] = {"金", "木", "水", "火", "土"};
  for (int row : {4, 5, 14, 15}) {
    int tiles = 0;
    for (int column = 3; column < 30; column += 4)
      if (std::find(std::begin(glyphs), std::end(glyphs), grid.At(column, row).glyph) != std::end(glyphs)) ++tiles;
    EXPECT_EQ(tiles, 7) << grid.RowText(row);
  }
  // The hit points drawn are the scene's displayers': a hit shows at the next frame, and the bar
  // glides to what is left.
  world().FindObjectOfType<VsGameRoundController>()->CreatureSequence()[0]->ApplyDamage(9);
  RunFor(1);
  grid = CellGrid({80, 24});
  view.Draw(world(), grid, mapping);
  EXPECT_NE(grid.RowText(17).find("Player   HP 21/30 ██████████████░░░░░░"), std::string::npos) << grid.RowText(17);
}

// The coming elements show from the first frame of the dealt boards, drawn with the deal.
TEST_F(GameDuelViewTest, ShowsTheComingElementsFromTheFirstFrameOfTheBoards) {
  RegisterGameContent(world());
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  VsGameRoundController* rounds = world().FindObjectOfType<VsGameRoundController>();
  ASSERT_NE(rounds, nullptr);
  ElementsBoard* board = nullptr;
  for (int frame = 0; frame < 200 && !(board && !board->buttons.empty()); ++frame) {
    Tick();
    board = rounds->CreatureSequence()[0]->ElementsBoard();
  }
  ASSERT_TRUE(board && !board->buttons.empty());
  DuelView view;
  CellGrid grid({80, 24});
  CellMapping mapping(grid.size(), {1920, 1080});
  view.Draw(world(), grid, mapping);
  for (int row : {4, 15}) {
    const std::string text = grid.RowText(row);
    const size_t at = text.find("Coming: ");
    ASSERT_NE(at, std::string::npos) << text;
    int glyphs = 0;
    for (const char* glyph : {"金", "木", "水", "火", "土"})
      for (size_t found = text.find(glyph, at); found != std::string::npos; found = text.find(glyph, found + 1))
        ++glyphs;
    EXPECT_EQ(glyphs, DuelView::kComingShown) << text;
  }
  for (const auto& creature : rounds->CreatureSequence())
    EXPECT_EQ(creature->ElementsSource()->futureElementals.size(), 7u);
}

// A selected cast shows what it would do against the opponent as it stands: against an earth
// barrier, the damage it takes off and the final damage, as the game's preview gives them.
TEST_F(GameDuelViewTest, ASelectedCastShowsItsPreviewAgainstTheOpponentsEffects) {
  RegisterGameContent(world());
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  RunFor(1.5f);
  VsGameRoundController* rounds = world().FindObjectOfType<VsGameRoundController>();
  Creature* player = rounds->CreatureSequence()[0].get();
  Creature* computer = rounds->CreatureSequence()[1].get();
  computer->CastSpell(SpellSetting::GetBySpellType(SpellType::EarthInBarrier), 0);
  RunFor(3);
  ASSERT_EQ(rounds->CurrentCreature(), player);
  ElementsBoard* board = player->ElementsBoard();
  for (int tile : {7, 8, 9}) board->buttons[static_cast<size_t>(tile)]->SetElementType(ElementType::Fire);
  for (int tile : {7, 8, 9}) board->AddActiveButtonAt(tile);
  DuelView view;
  CellGrid grid({80, 24});
  CellMapping mapping(grid.size(), {1920, 1080});
  view.Draw(world(), grid, mapping);
  std::string preview;
  for (int row = 18; row < 23; ++row) preview += grid.RowText(row) + "\n";
  EXPECT_NE(preview.find("A flame deals 12 fire damage to the opponent."), std::string::npos) << preview;
  EXPECT_NE(preview.find("Computer's Earth Barrier takes 9 off the hit."), std::string::npos) << preview;
  EXPECT_NE(preview.find("Final damage 3"), std::string::npos) << preview;
  board->ClearActiveButtons();
  grid = CellGrid({80, 24});
  view.Draw(world(), grid, mapping);
  EXPECT_EQ(grid.RowText(18).find_first_not_of(' '), std::string::npos) << "nothing selected, nothing shown";
}

// With two people at the keyboard, the top player's selected cast shows its preview by the top
// side, under its board in the journal's place, not below the bottom side; the journal comes back
// once the selection goes.
TEST_F(GameDuelViewTest, TheTopPlayersPreviewShowsUnderItsOwnBoard) {
  RegisterGameContent(world());
  GameContext::SetGameMode(GameMode::LocalVs);
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  RunFor(1.5f);
  VsGameRoundController* rounds = world().FindObjectOfType<VsGameRoundController>();
  Creature* top = rounds->CreatureSequence()[1].get();
  rounds->StartRoundFor(top);
  RunFor(4);
  ASSERT_EQ(rounds->CurrentCreature(), top);
  top->ApplyDamage(1);
  RunFor(0.5f);
  ElementsBoard* board = top->ElementsBoard();
  for (int tile : {7, 8, 9}) board->buttons[static_cast<size_t>(tile)]->SetElementType(ElementType::Fire);
  for (int tile : {7, 8, 9}) board->AddActiveButtonAt(tile);
  DuelView view;
  CellMapping mapping({80, 24}, {1920, 1080});
  const auto rows = [&](int from, int to) {
    CellGrid grid({80, 24});
    view.Draw(world(), grid, mapping);
    std::string shown;
    for (int row = from; row < to; ++row) shown += grid.RowText(row) + "\n";
    return shown;
  };
  const std::string flame = "A flame deals 12 fire damage to the opponent.";
  EXPECT_NE(rows(6, 14).find(flame), std::string::npos) << rows(0, 24);
  EXPECT_EQ(rows(14, 24).find(flame), std::string::npos) << rows(0, 24);
  EXPECT_EQ(rows(6, 14).find("Player 2 takes"), std::string::npos) << "the journal gives the preview its place";
  board->ClearActiveButtons();
  EXPECT_EQ(rows(0, 24).find(flame), std::string::npos);
  EXPECT_NE(rows(6, 14).find("Player 2 takes"), std::string::npos) << rows(0, 24);
}

// Fire and earth stand apart in colour on every terminal: the eight colours give each element
// its own, and 256 colours the one nearest to the content's.
TEST_F(GameDuelViewTest, EachElementHasAColourOfItsOwnInEightAndIn256Colours) {
  RegisterGameContent(world());
  std::vector<TerminalColor> eight;
  std::vector<TerminalColor> fine;
  for (int element = 0; element < 5; ++element) {
    const CellStyle style = ElementStyle(static_cast<ElementType>(element));
    for (auto [colours, shown] : {std::pair{8, &eight}, std::pair{256, &fine}}) {
      const TerminalColor colour = ShownForeground(style, colours);
      EXPECT_EQ(std::count(shown->begin(), shown->end(), colour), 0) << element << " in " << colours;
      shown->push_back(colour);
    }
  }
  EXPECT_EQ(eight[static_cast<size_t>(ElementType::Fire)], TerminalColor::Red);
  EXPECT_EQ(eight[static_cast<size_t>(ElementType::Earth)], TerminalColor::Yellow);
  // The content's fire (E8 4D 33) and earth (A8 7A 47) in the xterm cube.
  EXPECT_EQ(static_cast<int>(fine[static_cast<size_t>(ElementType::Fire)]), 16 + 36 * 4 + 6 * 1 + 1);
  EXPECT_EQ(static_cast<int>(fine[static_cast<size_t>(ElementType::Earth)]), 16 + 36 * 3 + 6 * 2 + 1);
}

TEST_F(GameDuelViewTest, RShowsTheRulesInPlaceOfTheDuelAndREscapeOrBackspaceHideThem) {
  RegisterGameContent(world());
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  RunFor(1.5f);
  DuelView view;
  engine::GameObject* leave = world().Find("Leave");
  ASSERT_NE(leave, nullptr);
  EXPECT_FALSE(HandleDuelShortcut(world(), engine::KeyCode::A));
  EXPECT_FALSE(HandleRulesShortcut(world(), engine::KeyCode::Escape)) << "no rules shown: the key is the game's";
  for (engine::KeyCode hide : {engine::KeyCode::R, engine::KeyCode::Escape, engine::KeyCode::Backspace}) {
    SCOPED_TRACE(static_cast<int>(hide));
    ASSERT_TRUE(HandleDuelShortcut(world(), engine::KeyCode::R));
    Tick();
    EXPECT_FALSE(view.AppliesTo(world()));
    EXPECT_FALSE(leave->activeSelf()) << "the rules cover the way home";
    ASSERT_TRUE(hide == engine::KeyCode::R ? HandleDuelShortcut(world(), hide) : HandleRulesShortcut(world(), hide));
    Tick();
    EXPECT_TRUE(view.AppliesTo(world()));
    EXPECT_TRUE(leave->activeSelf());
  }
}

// A medal earned during the match that unlocks a robe: its hint shows above the journal for as long
// as the scene shows it.
TEST_F(GameDuelViewTest, WhatAMedalUnlocksDuringTheMatchShowsWhileItsHintDoes) {
  RegisterGameContent(world());
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  RunFor(1.5f);
  DuelView view;
  CellMapping mapping({80, 24}, {1920, 1080});
  auto hintRow = [&] {
    CellGrid grid({80, 24});
    view.Draw(world(), grid, mapping);
    for (int row = 0; row < grid.rows(); ++row)
      if (grid.RowText(row).find("New robe unlocked: Crimson Robe") != std::string::npos) return row;
    return -1;
  };
  EXPECT_EQ(hintRow(), -1);
  world().resources().Load<Medal>("Medals/medal_damage_30")->SetIsUnlocked(true);
  RunFor(0.2f);
  EXPECT_EQ(hintRow(), 6);
  RunFor(MedalUnlockHintDisplay::kShownSeconds);
  EXPECT_EQ(hintRow(), -1);
}

// The result at the end of a match is the duel scene's own screen: the terminal shows it as a
// menu, in place of the duel, with its button selected.
TEST_F(GameDuelViewTest, TheResultOfTheMatchShowsInPlaceOfTheDuel) {
  RegisterGameContent(world());
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  RunFor(4);
  VsGameRoundController* rounds = world().FindObjectOfType<VsGameRoundController>();
  rounds->CreatureSequence()[1]->Stats()->Kill();
  ScreenComposer composer;
  composer.AddView(std::make_unique<DuelView>());
  composer.AddView(std::make_unique<MenuView>());
  CellGrid grid({80, 24});
  CellMapping mapping(grid.size(), {1920, 1080});
  const auto screen = [&] {
    grid = CellGrid({80, 24});
    EXPECT_TRUE(composer.Compose(world(), grid, mapping));
    std::string shown;
    for (int row = 0; row < grid.rows(); ++row) shown += grid.RowText(row) + "\n";
    return shown;
  };
  // The duel stays while the fallen mage's death plays.
  RunFor(1);
  EXPECT_NE(screen().find("Computer   HP  0/30"), std::string::npos) << screen();
  EXPECT_EQ(screen().find("You win!"), std::string::npos) << screen();
  RunFor(1);
  const std::string shown = screen();
  for (const char* line : {"You win!", "Rounds played: 1", "Player: 30/30 HP left", "Computer: 0/30 HP left", " Home "})
    EXPECT_NE(shown.find(line), std::string::npos) << line << " in\n" << shown;
  EXPECT_EQ(shown.find("HP 30/30"), std::string::npos) << "the duel is not drawn under it:\n" << shown;
}

TEST(HpBarTest, FillsTheShareOfHitPointsLeftRoundedHalfToEven) {
  struct Case {
    int current, total, width;
    const char* bar;
  };
  const Case cases[] = {
      {30, 30, 4, "████"}, {0, 30, 4, "░░░░"}, {15, 30, 4, "██░░"}, {3, 24, 4, "░░░░"},  // 0.5 rounds to 0
      {9, 24, 4, "██░░"},  {40, 30, 2, "██"},  {-5, 30, 2, "░░"},   {5, 0, 2, "░░"},
  };
  for (const Case& c : cases) {
    const float share = c.total > 0 ? static_cast<float>(c.current) / static_cast<float>(c.total) : 0.f;
    EXPECT_EQ(HpBar(share, c.width), c.bar) << c.current << "/" << c.total;
  }
}

}  // namespace
}  // namespace wx
