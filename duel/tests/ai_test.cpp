#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "duel/ai_elementals_analyzer.h"
#include "duel/ai_mage_behaviour.h"
#include "duel/creature_dummies_simulator.h"
#include "duel/creature_dummy.h"
#include "duel/creature_operation.h"
#include "duel/creature_operation_detector.h"
#include "duel/tests/ai_duel.h"
#include "engine/format.h"
#include "engine/testing/fixture.h"
#include "framework/messaging/messenger.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_blazing_speed.h"
#include "rules/spells/spell_cast_info.h"

namespace wx {
namespace ai_test {

using Objects = AiElementalsAnalyzer::ObjectList;
using AiAction = AiMageBehaviour::AiAction;

// The duel of two computer opponents with its boards dealt, before any round.
class AiTest : public engine::testing::EngineTest {
 protected:
  AiTest() {
    duel.rounds->SetAutoPlayOnStart(false);
    Tick();
    // A board deals its tiles once the match plays; these are dealt before.
    for (Creature* creature : {player, enemy}) creature->ElementsBoard()->CheckButtonsCount();
  }

  // A board written one letter a slot, row 0 first: M metal, W wood, A water, F fire, E earth,
  // '.' an empty slot.
  static Objects Board(const std::string& letters) {
    Objects objects;
    for (char letter : letters) {
      if (letter == ' ') continue;
      if (letter == '.') {
        objects.push_back(nullptr);
        continue;
      }
      const std::string codes = "MWAFE";
      objects.push_back(
          std::make_shared<const AiElementalsAnalyzer::ElementalObject>(static_cast<ElementType>(codes.find(letter))));
    }
    return objects;
  }
  // Gives the creature's board tiles these elements.
  static void Arrange(Creature* creature, const std::string& letters) {
    const Objects objects = Board(letters);
    ElementsBoard* board = creature->ElementsBoard();
    for (std::size_t i = 0; i < objects.size(); ++i) board->buttons[i]->elementType = objects[i]->type;
  }
  static std::vector<std::vector<int>> Runs(const AiElementalsAnalyzer& analysis) {
    std::vector<std::vector<int>> runs;
    for (const Objects& run : analysis.HorizontalContinuousElements)
      runs.push_back(analysis.GetElementalObjectIndexes(run));
    return runs;
  }
  // One whole search of the creature's behaviour on its board as it stands.
  std::vector<AiAction> Search(Creature* creature) {
    std::vector<AiAction> candidates;
    AiMageBehaviour* ai = AiDuel::Ai(creature);
    const engine::RoutineHandle search = ai->StartRoutine(ai->Search(candidates));
    while (search.IsRunning()) Tick();
    return candidates;
  }
  static bool Proposes(const std::vector<AiAction>& candidates, const std::vector<int>& indexes) {
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](const AiAction& action) { return action.ActiveElementIndexes == indexes; });
  }

  AiDuel duel{world()};
  Creature* player = duel.player;
  Creature* enemy = duel.enemy;
  AiMageBehaviour* ai = AiDuel::Ai(player);
};

// ---- The dummies ----

TEST_F(AiTest, DummiesAreHiddenMutedCopiesThatFaceEachOther) {
  player->Effects()->ApplyEffect(std::make_shared<EffectBlazingSpeed>(2), player, nullptr);
  player->Stats()->SetHpCurrent(21);
  const std::vector<engine::GameObject*> tagged = world().FindGameObjectsWithTag(Creature::kTag);
  std::vector<std::any> killed;
  Messenger::AddListener(
      CreatureStats::MessageKilled, [&killed](const std::any& data) { killed.push_back(data); }, player);

  CreatureDummiesSimulator simulator(player, false);
  Creature* copy = simulator.CopyCreature();
  Creature* opponentCopy = simulator.CopyCreatureOpponent();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(opponentCopy, nullptr);
  EXPECT_EQ(copy->opponent.get(), opponentCopy);
  EXPECT_EQ(opponentCopy->opponent.get(), copy);
  EXPECT_EQ(simulator.DummyOpponent->SourceCreature.get(), enemy);
  EXPECT_EQ(copy->gameObject()->name(), "Player Dummy");
  EXPECT_EQ(copy->id, player->id);
  EXPECT_EQ(opponentCopy->index, enemy->index);
  // Every finder of the real creatures passes over them.
  EXPECT_EQ(world().FindGameObjectsWithTag(Creature::kTag), tagged);
  EXPECT_EQ(world().FindObjectsOfType<Creature>().size(), 2u);

  // The source's state at the moment of making, later changes of the source not reaching it.
  EXPECT_EQ(AiDuel::Hp(copy), 21);
  ASSERT_NE(copy->Effects()->GetEffectOfType(EffectType::BlazingSpeed), nullptr);
  EXPECT_EQ(copy->Effects()->GetEffectOfType(EffectType::BlazingSpeed)->Power(), 2);
  for (int slot = 0; slot < 14; ++slot)
    EXPECT_EQ(copy->ElementsBoard()->GetButtonByIndex(slot)->ElementType(),
              player->ElementsBoard()->GetButtonByIndex(slot)->ElementType());
  player->Stats()->SetHpCurrent(30);
  EXPECT_EQ(AiDuel::Hp(copy), 21);

  // A copy's death tells nobody and leaves the real creature as it was.
  opponentCopy->Stats()->Kill();
  EXPECT_TRUE(opponentCopy->Stats()->Dead());
  EXPECT_TRUE(killed.empty());
  EXPECT_FALSE(enemy->Stats()->Dead());
  EXPECT_EQ(AiDuel::Hp(enemy), 30);
  simulator.DestroyAll();
}

TEST_F(AiTest, MakingADummyAgainReplacesTheFormerCopy) {
  CreatureDummy dummy(player);
  const engine::Ref<Creature> first = dummy.CopyCreature;
  dummy.CreateDummy();
  Tick();
  EXPECT_FALSE(first);
  ASSERT_TRUE(dummy.CopyCreature);
  EXPECT_NE(dummy.CopyCreature.get(), first.get());
  dummy.Destroy();
  Tick();
  EXPECT_FALSE(dummy.CopyCreature);
}

TEST_F(AiTest, ACreatureWithoutOpponentGetsALoneCopyAndNoSourceNoCopy) {
  player->opponent = nullptr;
  CreatureDummiesSimulator lone(player, false);
  ASSERT_NE(lone.CopyCreature(), nullptr);
  EXPECT_EQ(lone.DummyOpponent, nullptr);
  EXPECT_EQ(lone.CopyCreatureOpponent(), nullptr);
  lone.DestroyAll();
  CreatureDummiesSimulator empty(nullptr, false);
  EXPECT_EQ(empty.CopyCreature(), nullptr);
  EXPECT_EQ(empty.CopyCreatureOpponent(), nullptr);
}

TEST_F(AiTest, ARatingLeavesTheWorldAsItWas) {
  Tick();
  const std::vector<engine::GameObject*> before = world().gameObjects();
  const std::size_t routines = world().routines().RunningCount();
  AiElementalsAnalyzer analysis(player->ElementsBoard()->buttons, player);
  const Objects run = Board("AAA.... .......");
  const float rating = AiElementalsAnalyzer(run, player).RateSpellChoice(run);
  Tick();
  EXPECT_NE(rating, 0);
  EXPECT_EQ(world().gameObjects(), before);
  EXPECT_EQ(world().routines().RunningCount(), routines);
}

TEST_F(AiTest, ASearchRatesOnItsReusedCopiesAsOnFreshOnesAndLeavesTheWorldAsItWas) {
  // Runs of every row and pairs, durable effects on both sides, the player hurt: the ratings read
  // hit points and effects, which the reused copies must get back after every trial.
  Arrange(player, "FFFWWEE AAAMMME");
  ai->aggressive = 0.8f;
  player->Effects()->ApplyEffect(std::make_shared<EffectBlazingSpeed>(2), player, nullptr);
  enemy->Effects()->ApplyEffect(std::make_shared<EffectBlazingSpeed>(1), enemy, nullptr);
  player->Stats()->SetHpCurrent(17);
  Tick();
  // What a search must leave as it found it: the objects, the routines, the handlers on the real
  // creatures and the message bus, and the match's random sequence.
  const auto handlers = [&] {
    std::vector<int> counts{static_cast<int>(Messenger::eventTable().size())};
    for (Creature* creature : {player, enemy}) {
      counts.push_back(creature->Stats()->Damaged.Count());
      counts.push_back(creature->Stats()->Killed.Count());
      counts.push_back(creature->Effects()->EffectApplied.Count());
      counts.push_back(creature->Effects()->EffectRemoved.Count());
      counts.push_back(creature->ElementsSource()->ElementPopped.Count());
      counts.push_back(creature->ActionController().AllActionsEnded.Count());
      counts.push_back(creature->ElementsBoard()->ElementsConsumed.Count());
    }
    return counts;
  };
  const std::vector<engine::GameObject*> objects = world().gameObjects();
  const std::size_t routines = world().routines().RunningCount();
  const std::vector<int> handlersBefore = handlers();
  const engine::Random::State random = world().random().state();
  const std::vector<ElementType> coming = player->ElementsSource()->futureElementals;

  ai->reuseCopies = false;
  const std::vector<AiAction> fresh = Search(player);
  Tick();
  ai->reuseCopies = true;
  const std::vector<AiAction> reused = Search(player);
  Tick();

  ASSERT_GT(fresh.size(), 10u);
  ASSERT_EQ(reused.size(), fresh.size());
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    EXPECT_EQ(reused[i].ActiveElementIndexes, fresh[i].ActiveElementIndexes) << i;
    EXPECT_EQ(reused[i].Score, fresh[i].Score) << fresh[i].ToString();
  }
  EXPECT_EQ(world().gameObjects(), objects);
  EXPECT_EQ(world().routines().RunningCount(), routines);
  EXPECT_EQ(handlers(), handlersBefore);
  EXPECT_TRUE(world().random().state() == random);
  EXPECT_EQ(player->ElementsSource()->futureElementals, coming);
}

TEST_F(AiTest, ASearchStoppedHalfwayTakesItsCopiesWithIt) {
  Arrange(player, "FFFWWEE AAAMMME");
  Tick();
  const std::vector<engine::GameObject*> objects = world().gameObjects();
  std::vector<AiAction> candidates;
  const engine::RoutineHandle search = ai->StartRoutine(ai->Search(candidates));
  Tick();
  Tick();
  ASSERT_TRUE(search.IsRunning());
  EXPECT_GT(world().gameObjects().size(), objects.size());
  ai->StopRoutine(search);
  Tick();
  EXPECT_EQ(world().gameObjects(), objects);
  EXPECT_EQ(ai->analyzer->trials, nullptr);
}

// A turn of several operations searches on one pair of copies, made at its first search and
// destroyed when the turn ends, with nothing else of the searches left behind.
TEST_F(AiTest, ATurnSearchesOnOnePairOfCopiesThatEndsWithIt) {
  Arrange(player, "WAEWMEA FFFMWAE");
  Tick();
  std::set<int> copies;
  // The hidden copies standing now, each noted.
  const auto noteCopies = [&] {
    int standing = 0;
    for (engine::GameObject* go : world().gameObjects())
      if (go->hiddenFromQueries() && go->GetComponent<Creature>()) {
        copies.insert(go->GetInstanceID());
        ++standing;
      }
    return standing;
  };
  ASSERT_EQ(noteCopies(), 0);
  player->StartBehavior();
  for (int frame = 0; frame < 60 * 20 && player->TurnBasedBehaviour()->TurnsLeft() > 0; ++frame) {
    Tick(1.f / 60);
    noteCopies();
  }
  ASSERT_EQ(player->TurnBasedBehaviour()->TurnsLeft(), 0);
  EXPECT_GE(player->OperationDetector()->historyOperations.size(), 2u) << "a search for each";
  EXPECT_EQ(copies.size(), 2u) << "one copy of each creature for the whole turn";
  Tick();
  EXPECT_EQ(noteCopies(), 0);
}

// ---- The board analysis ----

TEST_F(AiTest, RunsAreStretchesOfLikeTilesWithinOneRow) {
  const AiElementalsAnalyzer unlike(Board("MWAFEMW WAFEMWA"), player);
  EXPECT_TRUE(unlike.HorizontalContinuousElements.empty());
  EXPECT_EQ(unlike.Score(), 0);

  // The run of row 0 ends at its last tile; the like first tile of row 1 starts no run with it.
  const AiElementalsAnalyzer rows(Board("MWAFFFF FEMWWA."), player);
  EXPECT_EQ(Runs(rows), (std::vector<std::vector<int>>{{3, 4, 5, 6}, {10, 11}}));
  // Vertical pairs are [row 1, row 0].
  const AiElementalsAnalyzer columns(Board("MWAFEMW MEAWEMA"), player);
  ASSERT_EQ(columns.VerticalContinuousElements.size(), 4u);
  EXPECT_EQ(columns.GetElementalObjectIndexes(columns.VerticalContinuousElements[0]), (std::vector<int>{7, 0}));
  EXPECT_EQ(columns.GetElementalObjectIndexes(columns.VerticalContinuousElements[3]), (std::vector<int>{12, 5}));
}

TEST_F(AiTest, APairIsWorthAFractionOfTheSpellItIsMovesAwayFrom) {
  // With `aggressive` 0 a run of fire in row 0 (the enhancing haste) rates 3 x 1.5.
  ai->aggressive = 0;
  struct Case {
    const char* board;
    float factor;
  };
  const Case cases[] = {
      {"MFEFFAW WAMEWAM", 0.2f},   // a like tile two slots left of the pair: 1 move
      {"FMEFFAW WAMEWAM", 0.05f},  // three slots left: 2 moves
      {"FFMEAFW WAMEWAM", 0.f},    // four slots right, none across
      {"MEAFFWM WAMEWAM", 0.f},    // none at all
  };
  for (const Case& c : cases) {
    const AiElementalsAnalyzer analysis(Board(c.board), player);
    EXPECT_FLOAT_EQ(analysis.Score(), c.factor * 4.5f) << c.board;
  }
}

TEST_F(AiTest, TheCharacterWeighsSpellsByTheirTactics) {
  struct Case {
    float aggressive;
    TacticsType tactics;
    float multiplier;
  };
  const Case cases[] = {
      {1, TacticsType::Attack, 2},        {1, TacticsType::Weaken, 1.5f},      {1, TacticsType::Defence, 0},
      {1, TacticsType::Heal, 0},          {1, TacticsType::Enhance, 0},        {0, TacticsType::Attack, 0},
      {0, TacticsType::Weaken, 0},        {0, TacticsType::Defence, 2},        {0, TacticsType::Heal, 2},
      {0, TacticsType::Enhance, 1.5f},    {0.5f, TacticsType::Attack, 1},      {0.5f, TacticsType::Heal, 1},
      {0.75f, TacticsType::Attack, 1.5f}, {0.25f, TacticsType::Attack, 0.75f}, {1, static_cast<TacticsType>(9), 1},
  };
  for (const Case& c : cases) {
    ai->aggressive = c.aggressive;
    EXPECT_FLOAT_EQ(AiElementalsAnalyzer(Objects{}, player).GetAggressiveScoreMultiplierBySpellType(c.tactics),
                    c.multiplier)
        << c.aggressive << " " << static_cast<int>(c.tactics);
  }
}

TEST_F(AiTest, ASpellRatesItsMeasuredValueByTheCharacter) {
  // Runs of three, row 0 for the inner spell, row 1 for the outer one.
  struct Case {
    const char* run;
    SpellSetting* AiDuel::*spell;
    float atAggressive1;  // times the measured value
    float atAggressive0;  // whatever the value
  };
  const Case cases[] = {
      {"....... FFF....", &AiDuel::fireball, 2, 0},    // attack
      {"....... WWW....", &AiDuel::thorn, 1.5f, 0},    // weaken
      {"EEE.... .......", &AiDuel::barrier, 0, 6},     // defence
      {"AAA.... .......", &AiDuel::life, 0, 6},        // heal
      {"FFF.... .......", &AiDuel::haste, 0, 4.5f},    // enhance
  };
  player->Stats()->SetHpCurrent(20);
  for (const Case& c : cases) {
    const Objects run = Board(c.run);
    Objects tiles;
    std::copy_if(run.begin(), run.end(), std::back_inserter(tiles), [](const auto& object) { return object; });
    AiElementalsAnalyzer analysis(run, player);
    const int row = analysis.GetElementalObjectIndex(tiles.front()) / 7;
    const auto cast = player->SpellCaster()->ElementsToSpellCastInfo(tiles.front()->type, 3, row);
    ASSERT_EQ(cast->Spell(), duel.*c.spell) << c.run;
    ai->aggressive = 1;
    const float value = analysis.GetValueScore(cast);
    EXPECT_FLOAT_EQ(analysis.RateSpellChoice(tiles), c.atAggressive1 * value) << c.run;
    ai->aggressive = 0;
    EXPECT_FLOAT_EQ(analysis.RateSpellChoice(tiles), c.atAggressive0) << c.run;
    Tick();
  }
  // An attack's value: the opponent's lost hit points by half; the turn it costs is given back.
  ai->aggressive = 1;
  player->TurnBasedBehaviour()->SetTurnsOfType(CreatureTurnBasedBehaviour::TurnType::Default, 3);
  const Objects fire = Board("FFF.... .......");
  AiElementalsAnalyzer analysis(fire, player);
  const auto fireball = player->SpellCaster()->ElementsToSpellCastInfo(ElementType::Fire, 3, 1);
  EXPECT_FLOAT_EQ(analysis.GetValueScore(fireball),
                  0.5f * static_cast<float>(duel.fireballImpact->GetSingleImpactDamageByPower(3)));
}

TEST_F(AiTest, PredictedBoardsShowTheNextDealtElementOnlyAboveThreeQuarters) {
  player->ElementsSource()->SetFutureElement(1, ElementType::Earth);
  const Objects board = Board("FFFMWAE AWMEWAM");
  struct Case {
    float aggressive;
    bool lookAhead;
  };
  for (const Case c : {Case{0.75f, false}, Case{0.8f, true}}) {
    ai->aggressive = c.aggressive;
    const AiElementalsAnalyzer analysis(board, player);
    // A cast of [2, 1, 0]: the slot of the run's first object receives the coming element.
    const Objects cast = analysis.GetNewElementalObjectsAfterCastSpell({board[2], board[1], board[0]});
    EXPECT_EQ(cast[0], nullptr);
    EXPECT_EQ(cast[1], nullptr);
    ASSERT_EQ(cast[2] != nullptr, c.lookAhead) << c.aggressive;
    if (c.lookAhead) {
      EXPECT_EQ(cast[2]->type, ElementType::Earth);
    }
    // A generation from slot 3 into slot 7: water gives wood; the source slot as the cast's.
    const Objects generated = analysis.GetNewElementalObjectsAfterGenerate(3, 7);
    EXPECT_EQ(generated[7]->type, ElementType::Wood);
    ASSERT_EQ(generated[3] != nullptr, c.lookAhead) << c.aggressive;
    if (c.lookAhead) {
      EXPECT_EQ(generated[3]->type, ElementType::Earth);
    }
    // Everything else is shared with the analysed board, which stays as it was.
    EXPECT_EQ(generated[4], board[4]);
    EXPECT_EQ(analysis.elementalObjects, board);
    const Objects swapped = analysis.GetNewElementalObjectsAfterSwap(0, 13);
    EXPECT_EQ(swapped[0], board[13]);
    EXPECT_EQ(swapped[13], board[0]);
  }
}

// ---- The turn behaviour ----

TEST_F(AiTest, NoIntelligencePassesTheRoundAtOnce) {
  ai->SetIntelligence(0);
  duel.rounds->Play();
  RunFor(10);
  EXPECT_EQ(duel.rounds->CurrentCreature(), enemy);
  EXPECT_EQ(player->ElementsBoard()->ActiveButtons().size(), 0u);
  EXPECT_EQ(player->TurnBasedBehaviour()->TurnsLeft(), 0);
  EXPECT_EQ(AiDuel::Hp(enemy), 30);
}

TEST_F(AiTest, TwoComputersThatPassHandTheRoundOnAFrameAtATimeInInstantMode) {
  duel.rounds->SetInstant(true);
  ai->SetIntelligence(0);
  AiDuel::Ai(enemy)->SetIntelligence(0);
  duel.rounds->Play();
  EXPECT_EQ(duel.rounds->CurrentCreature(), player);
  for (Creature* next : {enemy, player, enemy}) {
    Tick();
    EXPECT_EQ(duel.rounds->CurrentCreature(), next);
    EXPECT_FALSE(duel.rounds->IsChangingRound());
  }
  EXPECT_EQ(duel.rounds->roundNumber->Value(), 2);
}

TEST_F(AiTest, TheSearchSkipsTheLastSwapTheRowSeamAndHiddenTiles) {
  Arrange(player, "MWAFEMW WAFEMWA");
  auto lastSwap = std::make_shared<CreatureOperation>();
  lastSwap->operationType = CreatureOperation::OperationType::Swap;
  lastSwap->elementIndexes = {2, 3};
  player->OperationDetector()->historyOperations.push_back(lastSwap);

  std::vector<AiAction> candidates = Search(player);
  EXPECT_FALSE(Proposes(candidates, {2, 3}));
  EXPECT_FALSE(Proposes(candidates, {3, 2}));
  EXPECT_FALSE(Proposes(candidates, {6, 7}));
  EXPECT_TRUE(Proposes(candidates, {3, 4}));
  // Every column, the last one included, is tried vertically.
  for (int column = 0; column < 7; ++column) EXPECT_TRUE(Proposes(candidates, {column, column + 7})) << column;
  EXPECT_TRUE(std::is_sorted(candidates.begin(), candidates.end(),
                             [](const AiAction& a, const AiAction& b) { return a.Score < b.Score; }));

  player->ElementsBoard()->GetButtonByIndex(4)->SetVisible(false);
  candidates = Search(player);
  EXPECT_FALSE(Proposes(candidates, {3, 4}));
  EXPECT_FALSE(Proposes(candidates, {4, 11}));
  EXPECT_TRUE(Proposes(candidates, {5, 6}));
}

TEST_F(AiTest, OneLikeBoardOffersNoSwapsButItsSpellsAndGenerations) {
  Arrange(player, "FFFFFFF FFFFFFF");
  const std::vector<AiAction> candidates = Search(player);
  for (const AiAction& action : candidates) {
    const std::vector<int>& tiles = action.ActiveElementIndexes;
    const bool generation = tiles.size() == 2 && (tiles[1] - tiles[0] == 7 || tiles[0] - tiles[1] == 7);
    EXPECT_TRUE(tiles.size() >= 3 || generation) << action.ToString();
  }
  EXPECT_TRUE(Proposes(candidates, {0, 1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(Proposes(candidates, {13, 12, 11}));
  EXPECT_TRUE(Proposes(candidates, {7, 0}));
  EXPECT_TRUE(Proposes(candidates, {0, 7}));
}

TEST_F(AiTest, AThreeTileSpellIsConsumedAboutTwoAndAHalfSecondsAfterTheSearchStarts) {
  // One run of fire in row 1, the fireball; no other like tiles side by side.
  Arrange(player, "WAEWMEA FFFMWAE");
  double consumedAt = -1;
  std::vector<ElementType> consumed;
  player->ElementsBoard()->ElementsConsumed.Add([&](ElementsBoard*, ElementsBoard::ButtonList buttons, auto) {
    if (consumedAt >= 0) return;
    consumedAt = world().time().timeAsDouble();
    for (const auto& tile : buttons) consumed.push_back(tile->ElementType());
  });
  const double start = world().time().timeAsDouble();
  player->StartBehavior();
  RunFor(4, 1.f / 60);
  ASSERT_EQ(consumed.size(), 3u);
  EXPECT_EQ(consumed, std::vector<ElementType>(3, ElementType::Fire));
  // 1 s before the first activation, 0.2 s after each of the three, 1 s before consuming.
  EXPECT_NEAR(consumedAt - start, 2.6, 0.05);
  std::string best;
  for (const std::string& text : logs().Texts(engine::LogType::Log))
    if (text.rfind("Best action in ", 0) == 0 && best.empty()) best = text;
  ASSERT_FALSE(best.empty()) << ::testing::PrintToString(logs().Lines());
  // Either order of the run: they differ only in the slot of the look-ahead, which is off here.
  EXPECT_TRUE(best.find(": AiAction (7, 8, 9), score = ") != std::string::npos ||
              best.find(": AiAction (9, 8, 7), score = ") != std::string::npos)
      << best;
}

TEST_F(AiTest, TheBestCandidateIsLoggedWithTheirNumber) {
  Arrange(player, "WAEWMEA FFFMWAE");
  // Held after its search, the computer's round stands still: the same search again sees what
  // it saw.
  ai->SetIsHoldingOn(true);
  player->StartBehavior();
  RunFor(1, 1.f / 60);
  const std::vector<AiAction> candidates = Search(player);
  ASSERT_FALSE(candidates.empty());
  // Among candidates of equal score the chosen one is any of them.
  bool logged = false;
  for (const AiAction& action : candidates)
    logged = logged ||
             (action.Score == candidates.back().Score &&
              logs().Has(engine::LogType::Log, engine::Format("Best action in {0}: {1}",
                                                              static_cast<int>(candidates.size()), action.ToString())));
  EXPECT_TRUE(logged) << ::testing::PrintToString(logs().Lines());
}

TEST_F(AiTest, AHeldOperationWaitsUntilReleased) {
  Arrange(player, "WAEWMEA FFFMWAE");
  ai->SetIsHoldingOn(true);
  player->StartBehavior();
  RunFor(5, 1.f / 60);
  EXPECT_TRUE(player->ElementsBoard()->ActiveButtons().empty());
  EXPECT_EQ(player->TurnBasedBehaviour()->TurnsLeft(), 3);
  ai->SetIsHoldingOn(false);
  RunFor(3, 1.f / 60);
  EXPECT_LT(player->TurnBasedBehaviour()->TurnsLeft(), 3);
}

TEST_F(AiTest, TheComputersBoardIsNotForThePerson) {
  EXPECT_FALSE(player->ElementsBoard()->Interactable());
  EXPECT_EQ(ai->Type(), CreatureBehaviourType::Ai);
  EXPECT_EQ(AiAction(4.5f, std::vector<int>{0, 1, 2}).ToString(), "AiAction (0, 1, 2), score = 4.5");
}

// ---- A whole match ----

// One recorded operation: the frame its tiles were consumed in, and the tiles.
struct Move {
  int frame = 0;
  std::vector<int> tiles;
};

// A creature's recorded moves played back in order, each in the frame it was made in: nothing is
// searched. (The frames matter: effects play their sequences over time.)
class ReplayingMage : public CreatureTurnBasedBehaviour {
 public:
  std::vector<Move> moves;

 protected:
  void StartTurns() override {
    StopRoutine("Replay");
    StartRoutine("Replay", Replay());
  }
  void StopTurns() override { StopRoutine("Replay"); }

 private:
  engine::Routine Replay() {
    for (;;) {
      if (next_ >= moves.size()) {
        RemoveAllTurns();
        co_return;
      }
      while (!CanDoOperation() || world().time().frameCount() < moves[next_].frame) co_await engine::NextFrame();
      for (int index : moves[next_].tiles) Board()->AddActiveButtonAt(index);
      ++next_;
      RemoveTurnsByPriority(Board()->ConsumeActiveButtons(nullptr, false));
      while (Me()->ActionController().IsDoingAction()) co_await engine::NextFrame();
      co_await engine::NextFrame();
    }
  }
  std::size_t next_ = 0;
};

struct RecordedMatch {
  // Each creature's moves, by creature index.
  std::vector<Move> moves[2];
  // After every operation, whose it was, its tiles, both boards and both creatures' hit points;
  // then how the match ended.
  std::vector<std::string> lines;
};

std::string BoardText(Creature* creature) {
  std::string text;
  for (const auto& tile : creature->ElementsBoard()->buttons)
    text += tile ? "MWAFE"[static_cast<int>(tile->ElementType())] : '.';
  return text;
}

// A match of the two computers in a world seeded with `seed`; with `replay`, the same match
// played from those moves by creatures that search nothing.
RecordedMatch PlayRecordedMatch(int seed, const RecordedMatch* replay) {
  engine::World world;
  engine::WorldScope scope(world);
  world.random().InitState(seed);
  AiDuel duel(world);
  duel.MakeInstant();
  RecordedMatch record;
  for (Creature* creature : {duel.player, duel.enemy}) {
    if (replay) {
      engine::GameObject* turnsObject = AiDuel::Ai(creature)->gameObject();
      engine::DestroyImmediate(AiDuel::Ai(creature));
      turnsObject->AddComponent<ReplayingMage>()->moves = replay->moves[creature->index];
      // The creature follows the behaviour it finds when it is switched on.
      creature->SetEnabled(false);
      creature->SetEnabled(true);
    }
    creature->OperationDetector()->OperationStarted.Add([&, creature](CreatureOperationDetector*, auto operation) {
      record.moves[creature->index].push_back({world.time().frameCount(), operation->elementIndexes});
    });
    creature->OperationDetector()->OperationFinished.Add([&, creature](CreatureOperationDetector*, auto operation) {
      record.lines.push_back(engine::Format("{0} [{1}] {2} {3} {4}/{5}", creature->gameObject()->name(),
                                            CreatureOperation::ElementIndexesText(operation->elementIndexes),
                                            BoardText(duel.player), BoardText(duel.enemy), AiDuel::Hp(duel.player),
                                            AiDuel::Hp(duel.enemy)));
    });
  }
  // A replay that has played every move and still has no result has gone another way: a few
  // seconds more settle that.
  const auto replayed = [&] {
    return replay &&
           record.moves[0].size() + record.moves[1].size() >= replay->moves[0].size() + replay->moves[1].size();
  };
  int frame = 0;
  int afterLastMove = 0;
  do {
    world.Tick(1.f / 60);
    if (replayed()) ++afterLastMove;
  } while (++frame < AiDuel::kFrameLimit && afterLastMove < 300 && !duel.rounds->HasGameResult());
  record.lines.push_back(engine::Format("rounds {0}, hp {1}/{2}", duel.rounds->roundNumber->Value(),
                                        AiDuel::Hp(duel.player), AiDuel::Hp(duel.enemy)));
  return record;
}

TEST(AiMatchTest, ASeededMatchReplayedFromItsMovesDealsTheSameBoardsAndEndsTheSame) {
  const RecordedMatch played = PlayRecordedMatch(7, nullptr);
  ASSERT_GT(played.lines.size(), 5u);
  EXPECT_TRUE(played.lines.back().find("hp 0/") != std::string::npos ||
              played.lines.back().find("/0") != std::string::npos)
      << played.lines.back();
  const RecordedMatch replayed = PlayRecordedMatch(7, &played);
  EXPECT_EQ(replayed.lines, played.lines);
}

TEST(AiMatchTest, TwoComputersPlayASeededMatchToItsEndTheSameWayTwice) {
  const std::vector<std::string> first = PlayWholeMatch(7);
  ASSERT_GT(first.size(), 3u);
  EXPECT_EQ(first.back().find("end after 200000"), std::string::npos) << first.back();
  EXPECT_TRUE(first.back().find("hp 0/") != std::string::npos || first.back().find("/0") != std::string::npos)
      << first.back();
  EXPECT_EQ(PlayWholeMatch(7), first);
  EXPECT_NE(PlayWholeMatch(8), first);
}

}  // namespace ai_test
}  // namespace wx
