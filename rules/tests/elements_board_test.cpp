/*
 * Checks how the two-row board is filled, selected from, consumed and rearranged. The fixture
 * listens to the element source and the board from its constructor on, writing event names into
 * one journal, which shows their order, and keeping the arguments in separate lists. A typical
 * test arranges fixed tiles, selects slots, consumes the selection and compares slots, events and
 * log texts. Building and selecting fire events too, so the records are cleared before the step
 * under test. Tile roots take their slots at once while the icons travel, so animations are read
 * from the icons over short frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "duel/creature_action_cast_spell.h"
#include "duel/creature_action_controller.h"
#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/tests/board_test.h"

namespace wx::board_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using enum ElementType;
using OperationType = CreatureOperation::OperationType;

// The tiles of the consumption tests:
//   row 0:  0 Fire   1 Fire   2 Fire   3 Wood   4 Wood   5 Water  6 Earth
//   row 1:  7 Water  8 Metal  9 Earth 10 Water 11 Water 12 Water 13 Fire
const std::vector<ElementType> kLayout{Fire,  Fire,  Fire,  Wood,  Wood,  Water, Earth,
                                       Water, Metal, Earth, Water, Water, Water, Fire};

class ElementsBoardTest : public BoardTest {
 protected:
  // Listening starts before any test calls Build, so the tiles and elements of the first fill are
  // recorded as well. The test of the first frame depends on that.
  ElementsBoardTest() {
    source()->ElementPopped.Add([this](ElementsSource*, ElementType element) {
      popped.push_back(element);
      journal.push_back("ElementPopped");
    });
    board->NewElementalButtonGenerated.Add([this](SpellElementButton* tile) {
      made.push_back(tile);
      journal.push_back("NewElementalButtonGenerated");
    });
    board->ElementsConsumed.Add(
        [this](ElementsBoard*, ElementsBoard::ButtonList tiles, ElementsBoard::OperationPtr operation) {
          // The shared pointer is kept, so tests can check that the very operation they passed in
          // was announced and not an equal one.
          consumed.push_back(operation);
          consumedTiles = tiles;
          journal.push_back("ElementsConsumed");
        });
    board->ActiveButtonsChanged.Add([this](ElementsBoard*) { journal.push_back("ActiveButtonsChanged"); });
    board->onElementSwitch.AddListener([this] { journal.push_back("onElementSwitch"); });
    board->onGenerateNewElement.AddListener([this] { journal.push_back("onGenerateNewElement"); });
  }

  ElementsSource* source() const { return player->ElementsSource(); }
  // Built with the consumption tests' tiles, and nothing heard yet.
  void BuildArranged() {
    Build();
    Arrange(kLayout);
    // Later fills are not counted with the building's.
    Tick();
    // Drops what the build and the arranging recorded, so a test's counts and journal start from
    // nothing.
    Forget();
  }
  // The log is emptied with the lists, because tests compare whole lists of warnings and an
  // earlier message would break the match. consumedTiles is left as it is.
  void Forget() {
    journal.clear();
    popped.clear();
    made.clear();
    consumed.clear();
    logs().Clear();
  }
  // Lists the elements in slot order. Each slot is dereferenced, so the board must be full; a
  // board without a tile template has null slots.
  std::vector<ElementType> Elements() const {
    std::vector<ElementType> elements;
    for (const auto& tile : board->buttons) elements.push_back(tile->ElementType());
    return elements;
  }
  // Builds an operation as a replay would hand it to the board, with the player as its creature.
  // Without a spell the cast info stays null and bonusPower is ignored. Nothing here checks that
  // the type, tiles and spell agree, which lets tests create mismatches on purpose.
  std::shared_ptr<CreatureOperation> Recorded(OperationType type, std::vector<int> tiles, SpellSetting* spell = nullptr,
                                              int bonusPower = 0) {
    auto operation = std::make_shared<CreatureOperation>();
    operation->creature = player;
    operation->operationType = type;
    operation->elementIndexes = std::move(tiles);
    if (spell) operation->spellCastInfo = std::make_shared<SpellCastInfo>(player, player, spell, bonusPower);
    return operation;
  }
  // Gives null when the player's last action is of another kind or there is none, so a test can
  // also check that no cast was queued.
  CreatureActionCastSpell* QueuedCast() const {
    return dynamic_cast<CreatureActionCastSpell*>(player->ActionController().LastAction());
  }

  std::vector<std::string> journal;
  std::vector<ElementType> popped;
  std::vector<SpellElementButton*> made;
  std::vector<ElementsBoard::OperationPtr> consumed;
  // Overwritten by each ElementsConsumed, so it holds the tiles of the latest consumption.
  ElementsBoard::ButtonList consumedTiles;
};

// ---- building and layout ------------------------------------------------------------------

TEST_F(ElementsBoardTest, TheFirstFrameFillsTwoRowsOfTilesFromTheSourceInSlotOrder) {
  EXPECT_TRUE(board->buttons.empty());
  Build();
  ASSERT_EQ(board->buttons.size(), 14u);
  ASSERT_EQ(made.size(), 14u);
  ASSERT_EQ(popped.size(), 14u);
  for (int slot = 0; slot < 14; ++slot) {
    SpellElementButton* tile = Tile(slot);
    // Tiles are made and elements popped in the same order as the slots, so one index serves all
    // three lists.
    EXPECT_EQ(tile, made[static_cast<std::size_t>(slot)]);
    EXPECT_EQ(tile->ElementType(), popped[static_cast<std::size_t>(slot)]);
    EXPECT_EQ(tile->transform()->parent(), board->transform());
    EXPECT_EQ(tile->Index(), slot);
    // Placed at once, icon at rest.
    const Vector2 expected{static_cast<float>(slot % 7 - 3), slot < 7 ? -1.f : 1.f};
    // The column runs from -3 to 3 and the row gives -1 or 1: slot 0 is at (-3, -1), slot 3 at (0,
    // -1) and slot 13 at (3, 1).
    EXPECT_EQ(Rect(tile)->anchoredPosition(), expected) << slot;
    EXPECT_EQ(IconAt(tile), Vector3::zero);
    EXPECT_EQ(IconScale(tile), 1);
  }
  EXPECT_EQ(board->ActiveOperation()->operationType, OperationType::Invalid);
}

TEST_F(ElementsBoardTest, WithoutATileTemplateTheBoardWarnsAndMakesNothing) {
  board->Spawner()->template_ = nullptr;
  Build();
  // The slots are there even though no tile could be made for them; they hold null. Code that
  // walks the buttons must therefore allow for null entries.
  EXPECT_EQ(board->buttons.size(), 14u);
  EXPECT_EQ(board->GetButtonByIndex(0), nullptr);
  // A template that makes something else: what it made goes again.
  board->Spawner()->template_ = world().resources().Create<engine::Prefab>("Plain", [](GameObject&) {});
  board->FillNewButtons(true);
  // Gives the destruction of the wrong clone a frame to take effect before the clone is looked up
  // by name.
  Tick();
  EXPECT_EQ(world().Find("Plain(Clone)"), nullptr);
  EXPECT_EQ(board->GetButtonByIndex(0), nullptr);
  EXPECT_THAT(popped, IsEmpty()) << "no coming element is lost";
  // Two warnings for two causes: a failed fill warns once, not once for each of the fourteen empty
  // slots.
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("The board has no element button template, it cannot make new buttons.",
                          "The element button template makes Plain(Clone) (GameObject), which is no element button."));
}

TEST_F(ElementsBoardTest, InADuelTheBoardIsBuiltOnceTheMatchPlays) {
  GameObject* controller = Make("GameController");
  controller->SetTag(GameController::kTag);
  controller->AddComponent<GameController>();
  auto* rounds = controller->AddComponent<VsGameRoundController>();
  // Without this the match could start by itself, and the half second with an empty board would
  // prove nothing. SetupRoundFor starts it below.
  rounds->SetAutoPlayOnStart(false);
  rounds->factions = {{{player}}, {{enemy}}};
  Build();
  RunFor(0.5f);
  EXPECT_TRUE(board->buttons.empty());
  rounds->SetupRoundFor(player, 1);
  ASSERT_TRUE(rounds->IsPlaying());
  Tick();
  EXPECT_EQ(board->buttons.size(), 14u);
}

TEST_F(ElementsBoardTest, NeighboursAreAdjacentSlotsOfOneRowOrTheTwoTilesOfAColumn) {
  Build();
  struct Case {
    int slot0, slot1;
    bool allowCrossRow, related;
  };
  // Consecutive numbers are not enough: slots 6 and 7 are the end of one row and the start of the
  // next. Slots 3 and 10 share a column, since 10 - 7 = 3, and count only when crossing rows is
  // allowed. Slots 3 and 11 are diagonal, and a tile is no neighbour of itself.
  for (const Case& c :
       {Case{2, 3, false, true}, Case{3, 2, false, true}, Case{2, 4, false, false}, Case{3, 3, true, false},
        Case{6, 7, false, false}, Case{6, 7, true, false}, Case{3, 10, false, false}, Case{3, 10, true, true},
        Case{3, 11, true, false}, Case{13, 12, false, true}})
    EXPECT_EQ(board->TestTwoButtonsHasRelationship(Tile(c.slot0), Tile(c.slot1), c.allowCrossRow), c.related)
        << c.slot0 << " and " << c.slot1 << (c.allowCrossRow ? " across the rows" : "");

  SpellElementButton* loose = LooseTile();
  EXPECT_FALSE(board->TestTwoButtonsHasRelationship(loose, Tile(0), true));
  EXPECT_FALSE(board->TestTwoButtonsHasRelationship(nullptr, Tile(0), true));
  EXPECT_EQ(board->GetButtonRowIndex(Tile(10)), 1);
  EXPECT_EQ(board->GetButtonIndexInRow(Tile(10)), 3);
  // A tile that is not on the board reports row 0, just like a tile that is in row 0. The index of
  // -1 in the next check is what tells the two apart.
  EXPECT_EQ(board->GetButtonRowIndex(loose), 0);
  EXPECT_EQ(board->GetButtonIndexInRow(loose), -1);
  EXPECT_EQ(board->GetButtonByIndex(14), nullptr);
  EXPECT_EQ(board->GetButtonByIndex(-1), nullptr);
}

TEST_F(ElementsBoardTest, ANewRowLengthRebuildsTheBoardAndTheSameLengthRebuildsNothing) {
  Build();
  // A copy is needed because a rebuild replaces the board's own list. Its references turn false
  // once their tiles are destroyed, which is checked further down.
  const ElementsBoard::ButtonList before = board->buttons;
  Forget();
  board->SetRowElementsCount(7);
  EXPECT_EQ(board->buttons, before);
  EXPECT_TRUE(made.empty());

  struct Case {
    int given, stored;
  };
  // Lengths below 1 are raised to 1, so the board keeps at least one column of two tiles. Going
  // from 0 to -5 to 1 therefore asks for the same length three times.
  for (const Case& c : {Case{3, 3}, Case{0, 1}, Case{-5, 1}, Case{1, 1}, Case{2, 2}}) {
    board->SetRowElementsCount(c.given);
    EXPECT_EQ(board->RowElementsCount(), c.stored) << c.given;
    EXPECT_EQ(board->buttons.size(), static_cast<std::size_t>(2 * c.stored)) << c.given;
  }
  // The old tiles are checked after a frame has run, so that their destruction has taken effect.
  Tick();
  for (const auto& old : before) EXPECT_FALSE(old) << "destroyed with the rebuild";

  // Too long a row is cut to the maximum with a warning, here from 1000 to 64, which makes 128
  // slots. The lengths below 1 were corrected silently, as the single warning shows.
  board->SetRowElementsCount(1000);
  EXPECT_EQ(board->RowElementsCount(), ElementsBoard::kMaxRowElementsCount);
  EXPECT_EQ(board->buttons.size(), 2u * ElementsBoard::kMaxRowElementsCount);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), ElementsAre("A row cannot hold 1000 elements, it holds 64."));
}

TEST_F(ElementsBoardTest, AnAnimatedFillInTheFrameOfAnInstantRebuildWaitsBehindItsFourteenTiles) {
  board->SetRowElementsCount(7);  // fourteen tiles made at once, before the first frame
  Arrange(kLayout);
  Select({0, 1, 2});
  Forget();
  // No frame has run since the fourteen tiles were made, so the three refills of this cast queue
  // up behind them. A tick before this line would change the delay under test.
  board->ConsumeActiveButtons();
  ASSERT_EQ(made.size(), 3u);
  // The first refill is the fifteenth tile of the frame: 14 x 0.1 s behind.
  SpellElementButton* first = made[0];
  const Vector3 start = IconAt(first);
  // The wait is 1.4 s. After 1.35 s the icon must still be at its start, and 0.1 s later, at 1.45
  // s, it must have left.
  RunFor(1.35f, 0.05f);
  EXPECT_EQ(IconAt(first), start);
  RunFor(0.1f, 0.05f);
  EXPECT_NE(IconAt(first), start);
}

// ---- selection ----------------------------------------------------------------------------

TEST_F(ElementsBoardTest, TheSelectionGrowsAndShrinksAndItsOperationFollows) {
  BuildArranged();
  // Three fire tiles side by side in row 0 form a cast of fireIn, the fire spell belonging to that
  // row.
  Select({0, 1, 2});
  EXPECT_THAT(board->activeButtons, ElementsAre(Tile(0), Tile(1), Tile(2)));
  EXPECT_TRUE(Tile(1)->Active());
  EXPECT_EQ(board->ActiveOperation()->operationType, OperationType::SpellCast);
  EXPECT_EQ(board->ActiveOperation()->spellCastInfo->Spell(), fireIn);
  EXPECT_TRUE(board->IsActiveButtonsSameElementalTypeAndInSameRow());
  // The latest selected tile is drawn above the others.
  EXPECT_EQ(board->transform()->children().back(), Tile(2)->transform());

  board->RemoveActiveButtonsAfter(Tile(0));
  EXPECT_THAT(board->activeButtons, ElementsAre(Tile(0)));
  EXPECT_FALSE(Tile(1)->Active());
  EXPECT_FALSE(Tile(2)->Active());
  // Deselected tiles go just below the selection.
  const int first = Tile(0)->transform()->GetSiblingIndex();
  EXPECT_LT(Tile(1)->transform()->GetSiblingIndex(), first);
  EXPECT_LT(Tile(2)->transform()->GetSiblingIndex(), first);
  EXPECT_EQ(board->ActiveOperation()->operationType, OperationType::Invalid);

  // Slot 7 is below slot 0 and holds water against fire. Two neighbours of different elements form
  // a swap, and a swap may cross the rows.
  board->AddActiveButton(Tile(7));
  EXPECT_EQ(board->ActiveOperation()->operationType, OperationType::Swap);
  EXPECT_FALSE(board->IsActiveButtonsInSameRow());
  board->ClearActiveButtons();
  EXPECT_TRUE(board->activeButtons.empty());
  EXPECT_FALSE(Tile(0)->Active());
  EXPECT_EQ(board->ActiveOperation()->operationType, OperationType::Invalid);
  // Three tiles selected one by one, one removal, one more tile and one clearing make 3 + 1 + 1 +
  // 1 = 6.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "ActiveButtonsChanged"), 6);
}

TEST_F(ElementsBoardTest, SelectingWhatCannotBeSelectedWarnsAndChangesNothing) {
  BuildArranged();
  Select({8, 9});
  journal.clear();
  board->AddActiveButtonAt(14);
  board->AddActiveButtonAt(-1);
  board->AddActiveButton(Tile(9));
  // A null tile is ignored without a message, while a bad index or a tile already selected is
  // reported.
  board->AddActiveButton(nullptr);
  board->RemoveActiveButtonsAfter(Tile(0));
  board->RemoveActiveButtonsAfter(-1);
  // Past the end of the selection.
  board->RemoveActiveButtonsAfter(2);
  EXPECT_THAT(board->activeButtons, ElementsAre(Tile(8), Tile(9)));
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("Button index 14 is not valid, cannot add active button.",
                          "Button index -1 is not valid, cannot add active button.",
                          "Button [1] is already active (ActiveButtons index = 1), don't need to add it.",
                          "RemoveActiveButtonsAfter failed for invalid indexInActiveButtons (-1)",
                          "RemoveActiveButtonsAfter failed for invalid indexInActiveButtons (2)"));
  EXPECT_THAT(logs().Texts(engine::LogType::Error),
              ElementsAre("Button Tile(Clone) is not active, don't need to remove it."));
  // Entry 3 is the error: the two bad indexes and the repeated tile come before it, and the null
  // tile left no entry. The context names the tile that was passed in.
  EXPECT_EQ(logs().entries()[3].context, "Tile(Clone) (SpellElementButton)");

  // The last place removes nothing and still tells the selection changed.
  board->RemoveActiveButtonsAfter(1);
  EXPECT_THAT(board->activeButtons, ElementsAre(Tile(8), Tile(9)));
  EXPECT_THAT(journal, ElementsAre("ActiveButtonsChanged"));
}

TEST_F(ElementsBoardTest, TilesAreOfOneElementWhenEveryPresentOneIs) {
  BuildArranged();
  using List = ElementsBoard::ButtonList;
  // With no tile or just one there is nothing to disagree, so the answer is true. Null entries are
  // skipped in the same way.
  EXPECT_TRUE(ElementsBoard::IsButtonsSameElement(List{}));
  EXPECT_TRUE(ElementsBoard::IsButtonsSameElement(List{Tile(3)}));
  EXPECT_TRUE(ElementsBoard::IsButtonsSameElement(List{nullptr, Tile(3), nullptr, Tile(4)}));
  EXPECT_FALSE(ElementsBoard::IsButtonsSameElement(List{Tile(3), Tile(5)}));
}

// ---- consuming ----------------------------------------------------------------------------

TEST_F(ElementsBoardTest, AnInvalidSelectionCostsNothingAndASkippedRoundOneTurn) {
  BuildArranged();
  const ElementsBoard::ButtonList before = board->buttons;
  // Fire, water and fire from scattered slots form no operation. The consumption is announced all
  // the same, with an Invalid operation, but it costs no turn and leaves the tiles alone.
  Select({0, 5, 13});
  EXPECT_EQ(board->ConsumeActiveButtons(), 0);
  EXPECT_TRUE(board->activeButtons.empty());
  EXPECT_FALSE(Tile(5)->Active());

  Select({3});
  // A skip needs neither a creature nor tiles. It is accepted although slot 3 is selected, and
  // that selection is cleared without being used.
  auto skip = std::make_shared<CreatureOperation>();
  skip->operationType = OperationType::SkipRound;
  EXPECT_EQ(board->ConsumeActiveButtons(skip), 1);
  EXPECT_TRUE(board->activeButtons.empty());

  EXPECT_EQ(board->buttons, before);
  ASSERT_EQ(consumed.size(), 2u);
  EXPECT_EQ(consumed[0]->operationType, OperationType::Invalid);
  EXPECT_EQ(consumed[1], skip);
  EXPECT_THAT(popped, IsEmpty());
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), IsEmpty());
}

TEST_F(ElementsBoardTest, ASwapExchangesTheSlotsAndTheIconsFlyWithTheRowsAnimation) {
  BuildArranged();
  // The two animations get different durations so that the test can tell which one ran. Linear
  // easing makes the halfway positions easy to work out.
  board->swapAnimConfig = {.time = 1, .ease = EaseType::linear};
  board->crossSwapAnimConfig = {.time = 0.4f, .ease = EaseType::linear};
  SpellElementButton* wood = Tile(4);
  SpellElementButton* water = Tile(5);
  Select({4, 5});
  // Selecting the tiles has already written to the journal, which must hold just the events of the
  // consumption.
  journal.clear();
  EXPECT_EQ(board->ConsumeActiveButtons(), 1);
  EXPECT_EQ(Tile(4), water);
  EXPECT_EQ(Tile(5), wood);
  EXPECT_THAT(journal, ElementsAre("ElementsConsumed", "onElementSwitch", "ActiveButtonsChanged"));
  // The roots take their slots at once; the icons set off from where they were seen.
  EXPECT_EQ(Rect(water)->anchoredPosition(), Vector2(1, -1));
  // Water moved from x 2 to x 1, so its icon starts 1 to the right of its new root, where it was
  // last seen. Wood went the other way and starts at -1.
  EXPECT_EQ(IconAt(water), Vector3(1, 0, 0));
  EXPECT_EQ(IconAt(wood), Vector3(-1, 0, 0));
  RunFor(0.5f, 0.05f);
  EXPECT_NEAR(IconAt(water).x, 0.5f, 1e-4f);
  RunFor(0.5f, 0.05f);
  EXPECT_EQ(IconAt(water), Vector3::zero);

  // Across the rows, with the cross-row animation.
  SpellElementButton* earth = Tile(6);
  Select({6, 13});
  EXPECT_EQ(board->ConsumeActiveButtons(), 1);
  EXPECT_EQ(Tile(13), earth);
  // Earth went from y -1 to y 1, so its icon starts 2 below its new place. The cross-row animation
  // lasts 0.4 s, which puts it at -1 after 0.2 s.
  EXPECT_EQ(IconAt(earth), Vector3(0, -2, 0));
  RunFor(0.2f, 0.05f);
  EXPECT_NEAR(IconAt(earth).y, -1, 1e-4f);
  RunFor(0.2f, 0.05f);
  EXPECT_EQ(IconAt(earth), Vector3::zero);
  EXPECT_THAT(popped, IsEmpty());
}

TEST_F(ElementsBoardTest, TwoWoodTilesGenerateFireInTheSecondSlotAndTheFirstIsRefilled) {
  BuildArranged();
  // Position 1 is the next element to be popped, so the refill of slot 3 is known in advance to be
  // metal.
  source()->SetFutureElement(1, Metal);
  // These references outlive the change of slots. They follow the used tiles, which leave the
  // board first and are destroyed once their animation ends.
  const engine::Ref<SpellElementButton> first = Tile(3);
  const engine::Ref<SpellElementButton> second = Tile(4);
  struct Gone {
    std::string name;
    Vector2 at;
    engine::Color tint;
  };
  std::vector<Gone> gone;
  for (SpellElementButton* used : {first.get(), second.get()})
    used->Destructed.Add([&gone](SpellElementButton* tile) {
      // Name, place and colour are copied at the moment of destruction, since the tile cannot be
      // asked afterwards.
      gone.push_back({tile->name(), Rect(tile)->anchoredPosition(), tile->tintImage->color()});
    });
  Select({3, 4});
  journal.clear();
  EXPECT_EQ(board->ConsumeActiveButtons(), 1);
  // The generated tile is made without taking an element from the source, so no ElementPopped
  // comes before it. The one pop belongs to the refill. This order also explains why made[0] is in
  // slot 4 and made[1] in slot 3.
  EXPECT_THAT(journal, ElementsAre("ElementsConsumed", "NewElementalButtonGenerated", "onGenerateNewElement",
                                   "ElementPopped", "NewElementalButtonGenerated", "ActiveButtonsChanged"));
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(Tile(4), made[0]);
  EXPECT_EQ(Tile(4)->ElementType(), Fire);
  EXPECT_EQ(Tile(3), made[1]);
  EXPECT_EQ(Tile(3)->ElementType(), Metal);
  // A used tile no longer belongs to any slot, even while it is still visible and shrinking.
  EXPECT_EQ(first->Index(), -1);
  // The generated tile stands in its slot and only grows in.
  EXPECT_EQ(Rect(Tile(4))->anchoredPosition(), Vector2(1, -1));
  EXPECT_EQ(IconAt(Tile(4)), Vector3::zero);

  // The used tiles shrink into the second one's place, tinted with fire's colour, and go.
  RunFor(1.05f, 0.05f);
  ASSERT_EQ(gone.size(), 2u);
  for (const Gone& tile : gone) {
    EXPECT_EQ(tile.name, "Tile(Clone) Disappear");
    EXPECT_EQ(tile.at, Vector2(1, -1));
    EXPECT_EQ(tile.tint, kColors[static_cast<int>(Fire)]);
  }
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
}

TEST_F(ElementsBoardTest, ACastSendsItsTilesToTheHeadRefillsThemOneAfterAnotherAndQueuesTheCast) {
  BuildArranged();
  Select({0, 1, 2});
  // Operation and selection are saved first, because consuming clears the selection and with it
  // the active operation.
  const auto operation = board->ActiveOperation();
  const ElementsBoard::ButtonList cast = board->activeButtons;
  journal.clear();
  EXPECT_EQ(board->ConsumeActiveButtons(), 1);
  EXPECT_THAT(journal, ElementsAre("ElementsConsumed", "ElementPopped", "NewElementalButtonGenerated", "ElementPopped",
                                   "NewElementalButtonGenerated", "ElementPopped", "NewElementalButtonGenerated",
                                   "ActiveButtonsChanged"));
  EXPECT_EQ(consumedTiles, cast);
  ASSERT_NE(QueuedCast(), nullptr);
  // The queued action must carry the same cast info object that the selection showed, not a copy.
  EXPECT_EQ(QueuedCast()->spellInfo, operation->spellCastInfo);
  for (const auto& tile : cast) {
    EXPECT_EQ(tile->Index(), -1);
    EXPECT_TRUE(tile->Active()) << "a leaving tile keeps its selected look";
  }

  // The refills fly in 0.1 s apart, the later ones first growing from nothing.
  ASSERT_EQ(made.size(), 3u);
  std::vector<Vector3> starts;
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(Tile(k), made[static_cast<std::size_t>(k)]);
    starts.push_back(IconAt(made[static_cast<std::size_t>(k)]));
  }
  // Slot 0 is at (-3, -1), so an icon offset of (3, 1) makes the refill start from the middle of
  // the board.
  EXPECT_EQ(starts[0], Vector3(3, 1, 0));
  EXPECT_THAT(std::vector<float>({IconScale(made[0]), IconScale(made[1]), IconScale(made[2])}), ElementsAre(1, 0, 0));
  // After 0.05 s the first refill is under way. The second waits until 0.1 s and is growing at its
  // start point, and the third is still at scale 0.
  RunFor(0.05f, 0.01f);
  EXPECT_NE(IconAt(made[0]), starts[0]);
  EXPECT_EQ(IconAt(made[1]), starts[1]);
  EXPECT_GT(IconScale(made[1]), 0);
  EXPECT_EQ(IconScale(made[2]), 0);
  // At 0.15 s in all, the second refill has passed its 0.1 s wait and moves. The third, due at 0.2
  // s, is now growing in place.
  RunFor(0.1f, 0.01f);
  EXPECT_NE(IconAt(made[1]), starts[1]);
  EXPECT_EQ(IconAt(made[2]), starts[2]);
  EXPECT_GT(IconScale(made[2]), 0);
  // At 0.25 s in all, the third refill has passed its wait of 0.2 s as well.
  RunFor(0.1f, 0.01f);
  EXPECT_NE(IconAt(made[2]), starts[2]);
}

TEST_F(ElementsBoardTest, WhatCannotBePerformedIsRefusedAtNoCostAndAnnouncesNothing) {
  struct Case {
    // The slots selected on the board, which the replayed operation is checked against.
    std::vector<int> selected;
    // The replayed operation; none consumes the selection's own.
    std::function<ElementsBoard::OperationPtr()> replayed;
    std::string warning;
  };
  // This local string hides the fixture's player inside the test body. Recorded is a member
  // function and still uses the creature.
  const std::string player = "creature = Player (Creature)";
  const std::vector<Case> cases{
      {{4},
       [this] { return Recorded(OperationType::Swap, {4}); },
       "Operation No.1 Swap: " + player +
           ", elements = [4], spell = null need at least 2 active elements, "
           "we have 1: [4]木"},
      // The element has no spell in that row.
      {{10, 11, 12}, nullptr, "Failed to cast spell, spell info is null"},
      {{3, 4},
       [this] {
         // The type must agree with the tiles: slots 3 and 4 are both wood, which makes a
         // generation and not a swap.
         return Recorded(OperationType::Swap, {3, 4});
       },
       "Operation No.1 Swap: " + player +
           ", elements = [3, 4], spell = null does not match the active "
           "elements: they form Generate"},
      {{3, 4},
       [this] {
         // The order of the tiles counts, because the new element is born in the second slot and
         // the first one is refilled. Swapping the two would give a different board.
         return Recorded(OperationType::Generate, {4, 3});
       },
       "Operation No.1 Generate: " + player +
           ", elements = [4, 3], spell = null does not match the active "
           "elements: they are [3, 4], not [4, 3]"},
      {{0, 1, 2},
       [this] {
         // Type and tiles are right here, but a wood spell cannot be cast from fire tiles.
         return Recorded(OperationType::SpellCast, {0, 1, 2}, woodIn);
       },
       "Operation No.1 SpellCast: " + player +
           ", elements = [0, 1, 2], spell = wood_in_tree p3 does not "
           "match the active elements: the spell is of Wood, the elements are Fire"},
      {{0, 1, 2},
       [this] {
         // The spell fits and the bonus does not: the run of three does not allow a bonus of 1.
         return Recorded(OperationType::SpellCast, {0, 1, 2}, fireIn, 1);
       },
       "Operation No.1 SpellCast: " + player +
           ", elements = [0, 1, 2], spell = fire_in_haste p4 does not "
           "match the active elements: bonus power 1 does not fit 3 elements"},
  };
  BuildArranged();
  const ElementsBoard::ButtonList before = board->buttons;
  for (const Case& c : cases) {
    Select(c.selected);
    // Clearing after the selection leaves the consumption's own events and warnings to be
    // compared.
    Forget();
    EXPECT_EQ(board->ConsumeActiveButtons(c.replayed ? c.replayed() : nullptr), 0) << c.warning;
    EXPECT_THAT(logs().Texts(engine::LogType::Warning), ElementsAre(c.warning));
    // A refused operation still clears the selection, which is the one event left. There is no
    // ElementsConsumed and no pop, so listeners cannot mistake it for a performed one.
    EXPECT_THAT(journal, ElementsAre("ActiveButtonsChanged")) << c.warning;
    EXPECT_TRUE(board->activeButtons.empty());
    EXPECT_EQ(board->buttons, before);
  }
  EXPECT_EQ(QueuedCast(), nullptr);
}

TEST_F(ElementsBoardTest, AReplayedOperationThatFitsIsPerformedAndItsCastLeftToTheReplay) {
  BuildArranged();
  Select({0, 1, 2});
  const auto replayed = Recorded(OperationType::SpellCast, {0, 1, 2}, fireIn);
  // With true as the second argument the tiles are consumed and refilled as usual, but no cast is
  // queued for the player. The caller has to perform it.
  EXPECT_EQ(board->ConsumeActiveButtons(replayed, true), 1);
  EXPECT_THAT(consumed, ElementsAre(replayed));
  EXPECT_EQ(made.size(), 3u);
  EXPECT_EQ(QueuedCast(), nullptr);

  // The cast replaced slots 0 to 2 alone, so slots 3 and 4 still hold the two wood tiles of the
  // layout.
  Select({3, 4});
  EXPECT_EQ(board->ConsumeActiveButtons(Recorded(OperationType::Generate, {3, 4})), 1);
  EXPECT_EQ(Tile(4)->ElementType(), Fire);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), IsEmpty());
}

// ---- set-up and environment ---------------------------------------------------------------

TEST_F(ElementsBoardTest, UpsideDownTheRowsChangePlacesColumnByColumn) {
  BuildArranged();
  // Turning the board over moves tiles between the rows, so the cross-row animation is the one
  // that times it.
  board->crossSwapAnimConfig = {.time = 0.5f, .ease = EaseType::linear};
  const ElementsBoard::ButtonList before = board->buttons;
  board->ElementButtonsUpsideDown();
  // One switch event for each of the seven columns. The tiles have already changed places when the
  // call returns, before a frame has run.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "onElementSwitch"), 7);
  for (int column = 0; column < 7; ++column) {
    EXPECT_EQ(Tile(column), before[static_cast<std::size_t>(column + 7)].get());
    EXPECT_EQ(Tile(column + 7), before[static_cast<std::size_t>(column)].get());
  }
  // The tile now in slot 0 came from slot 7, from y 1 to y -1, so its icon starts 2 above its new
  // place.
  EXPECT_EQ(IconAt(Tile(0)), Vector3(0, 2, 0));
  RunFor(0.5f, 0.05f);
  EXPECT_EQ(IconAt(Tile(0)), Vector3::zero);

  // At once, and with no wait.
  board->StartRoutine(board->ElementButtonsUpsideDown(true));
  // Turning the board over twice restores the first arrangement, with the same tile objects in
  // their old slots.
  EXPECT_EQ(board->buttons, before);
  EXPECT_EQ(IconAt(Tile(0)), Vector3::zero);
}

TEST_F(ElementsBoardTest, OneElementEverywhereAlsoWeighsTheSourceTowardIt) {
  BuildArranged();
  // Keeps hold of the list that was in use before. The calls below must give the source a list of
  // its own and leave this one with its single entry.
  const auto environmentWeights = source()->bonusElementWeights;
  environmentWeights->push_back({Water, 5});
  struct Case {
    int value;
    ElementType element;
  };
  // Values outside the range are brought to the nearest end: 9 becomes Earth and -1 becomes Metal.
  // The value 2 is inside it and gives Water.
  for (const Case& c : {Case{9, Earth}, Case{-1, Metal}, Case{2, Water}}) {
    Select({0, 1});
    popped.clear();
    board->SetElementForAllButtons(c.value);
    EXPECT_THAT(Elements(), ElementsAreArray(std::vector<ElementType>(14, c.element))) << c.value;
    // Still one entry after the second and third calls, so each call replaces the earlier bonus
    // and does not add to it.
    ASSERT_EQ(source()->bonusElementWeights->size(), 1u);
    EXPECT_EQ(source()->bonusElementWeights->front().element, c.element);
    EXPECT_EQ(source()->bonusElementWeights->front().weight, 99);
    // The tiles take the given element directly, so these three pops fill no slot: the coming
    // elements are discarded.
    EXPECT_EQ(popped.size(), 3u);
    EXPECT_TRUE(board->activeButtons.empty());
  }
  EXPECT_EQ(environmentWeights->size(), 1u);
}

TEST_F(ElementsBoardTest, RandomizingDiscardsThreeComingElementsAndDealsTheNextOnesInSlotOrder) {
  BuildArranged();
  const ElementsBoard::ButtonList before = board->buttons;
  board->RandomizeElementForAllButtons();
  // Three discarded elements and fourteen dealt ones make 17, so slot 0 gets popped[3] and slot 13
  // gets popped[16].
  ASSERT_EQ(popped.size(), 17u);
  EXPECT_THAT(Elements(), ElementsAreArray(popped.begin() + 3, popped.end()));
  // The tiles stay the same objects in the same slots, and their elements alone are new.
  EXPECT_EQ(board->buttons, before);
}

TEST_F(ElementsBoardTest, ARowCanBeHiddenAndShownAgain) {
  BuildArranged();
  board->SetRowButtonsVisible(1, false);
  // Row 1 covers slots 7 to 13. Row 0 is checked too, so hiding one row must not touch the other.
  for (int slot = 0; slot < 14; ++slot) EXPECT_EQ(Tile(slot)->Visible(), slot < 7) << slot;
  board->SetRowButtonsVisible(1, true);
  EXPECT_TRUE(Tile(13)->Visible());
}

}  // namespace
}  // namespace wx::board_test
