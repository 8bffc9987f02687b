/*
 * Drives five board hints through selections on a fixed layout and checks where they stand, how
 * they turn and what they announce. The hints are children of the board, like its tiles, so
 * drawing order can be checked by comparing sibling indexes. A test wires the extra objects and
 * listeners its hint needs, selects slots with Reselect, which also runs a frame, and then reads
 * the hint. The elements under the chosen slots decide whether a selection is a swap, a generation
 * or a cast, so a change to kLayout changes what the tests exercise.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/ui/rect_transform.h"
#include "motion/spawn/template_spawner.h"
#include "presentation/element_info_sync.h"
#include "rules/board/elements_action_hint_cast_spell.h"
#include "rules/board/elements_action_hint_future_element.h"
#include "rules/board/elements_action_hint_generate.h"
#include "rules/board/elements_action_hint_single.h"
#include "rules/board/elements_action_hint_swap.h"
#include "rules/board/elements_source_previewer.h"
#include "rules/tests/played_board_test.h"

namespace wx::board_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using enum ElementType;

//   row 0:  0 Fire   1 Water  2 Water  3 Earth  4 Metal  5 Wood   6 Earth
//   row 1:  7 Fire   8 Fire   9 Fire  10 Fire  11 Water 12 Metal 13 Wood
const std::vector<ElementType> kLayout{Fire, Water, Water, Earth, Metal, Wood,  Earth,
                                       Fire, Fire,  Fire,  Fire,  Water, Metal, Wood};

// Slot centres on the screen: columns 100 pixels apart around x 960, row 0 at y 490, the front
// row at y 590.
Vector3 Centre(int slot) { return {960.f + (slot % 7 - 3) * 100.f, slot < 7 ? 490.f : 590.f, 0}; }

class ElementsActionHintsTest : public PlayedBoardTest {
 protected:
  // Default member initializers run before this body, so the five hints are already attached to
  // the board when Build runs. The tiles are arranged last, once there are tiles to arrange.
  ElementsActionHintsTest() {
    Build();
    Arrange(kLayout);
  }

  // A hint among the board's tiles, with its switch.
  template <class Hint>
  Hint* AddHint(const std::string& name) {
    // Hint is a template parameter, so the later call through gameObject() needs the template
    // keyword to parse. The switch sits on the hint's own object.
    auto* hint = Make(name, board->gameObject())->AddComponent<Hint>();
    hint->active = hint->gameObject()->template AddComponent<BoolBehaviour>();
    return hint;
  }
  // Clearing first makes slots[0] the first tile of the new selection; otherwise it would follow
  // the tiles still selected. The tick gives the hints a frame to react, so callers can check them
  // straight away.
  void Reselect(const std::vector<int>& slots) {
    board->ClearActiveButtons();
    Select(slots);
    Tick();
  }
  static float ZAngle(engine::Transform* transform) { return transform->eulerAngles().z; }

  ElementsActionHintSingle* single = AddHint<ElementsActionHintSingle>("Single");
  ElementsActionHintSwap* swap = AddHint<ElementsActionHintSwap>("Swap");
  ElementsActionHintGenerate* generate = AddHint<ElementsActionHintGenerate>("Generate");
  ElementsActionHintCastSpell* cast = AddHint<ElementsActionHintCastSpell>("Cast");
  ElementsActionHintFutureElement* future = AddHint<ElementsActionHintFutureElement>("Future");
};

TEST_F(ElementsActionHintsTest, NothingSelectedHidesEveryHintAndALoneTileShowsOnlyItsMarker) {
  single->SetActive(true);
  Tick();
  for (ElementsActionHint* hint : std::vector<ElementsActionHint*>{single, swap, generate, cast, future})
    EXPECT_FALSE(hint->Active()) << hint->name();

  Reselect({3});
  EXPECT_TRUE(single->Active());
  EXPECT_EQ(single->transform()->position(), Centre(3));
  // Drawn just below the selected tile, which is drawn last.
  EXPECT_EQ(single->transform()->GetSiblingIndex(), Tile(3)->transform()->GetSiblingIndex() - 1);
  for (ElementsActionHint* hint : std::vector<ElementsActionHint*>{swap, generate, cast, future})
    EXPECT_FALSE(hint->Active()) << hint->name();
}

TEST_F(ElementsActionHintsTest, TheSwapArrowPointsFromTheFirstTileToTheSecond) {
  swap->contentScaleRoot = Make("Arrow", swap->gameObject())->transform();
  swap->inSameRow = swap->gameObject()->AddComponent<BoolBehaviour>();
  // A pair and its reverse share an angle, and the sign of scaleX tells the direction. Slots 3 to
  // 4 and 4 to 3 both give angle 0, with scales 1 and -1; slots 2 and 9 form a column, so their
  // angle is 90.
  struct Case {
    int first, second;
    float angle, scaleX;
    bool inSameRow;
  };
  for (const Case& c :
       {Case{3, 4, 0, 1, true}, Case{4, 3, 0, -1, true}, Case{2, 9, 90, 1, false}, Case{9, 2, 90, -1, false}}) {
    Reselect({c.first, c.second});
    const std::string name = std::to_string(c.first) + " to " + std::to_string(c.second);
    EXPECT_TRUE(swap->Active()) << name;
    EXPECT_FLOAT_EQ(ZAngle(swap->transform()), c.angle) << name;
    EXPECT_EQ(swap->contentScaleRoot->localScale().x, c.scaleX) << name;
    EXPECT_EQ(swap->inSameRow->Value(), c.inSameRow) << name;
    // The hint stands halfway between the tiles. For slots 2 and 9 the centres are (860, 490) and
    // (860, 590), which gives (860, 540).
    EXPECT_EQ(swap->transform()->position(), (Centre(c.first) + Centre(c.second)) * 0.5f) << name;
    EXPECT_FALSE(generate->Active()) << name;
    EXPECT_FALSE(future->Active()) << name;
  }
}

TEST_F(ElementsActionHintsTest, TheGenerationArrowAnnouncesTheElementBornAndMarksBothTiles) {
  std::vector<ElementType> announced;
  generate->onGeneratedElementTypeChanged.AddListener([&](ElementType element) { announced.push_back(element); });
  generate->sourceWaypoint = Make("From")->transform();
  generate->destWaypoint = Make("To")->transform();

  // Reselect runs one frame and the Tick another, so the listener is expected to hear the element
  // twice.
  Reselect({2, 1});
  Tick();
  EXPECT_TRUE(generate->Active());
  EXPECT_THAT(announced, ElementsAre(Wood, Wood));  // two water make wood, every frame
  EXPECT_EQ(generate->transform()->position(), (Centre(1) + Centre(2)) * 0.5f);
  // Slot 2 lies to the right of slot 1, so the arrow points left. Here the hint itself turns by
  // 180 degrees, where the swap arrow keeps its angle and mirrors its content.
  EXPECT_FLOAT_EQ(ZAngle(generate->transform()), 180);
  for (auto [waypoint, slot] :
       {std::pair{generate->sourceWaypoint.get(), 2}, std::pair{generate->destWaypoint.get(), 1}}) {
    // The waypoints were made outside the board. They must become its children for their sibling
    // index to place them directly above their own tile.
    EXPECT_EQ(waypoint->parent(), board->transform());
    EXPECT_EQ(waypoint->GetSiblingIndex(), Tile(slot)->transform()->GetSiblingIndex() + 1);
    EXPECT_EQ(waypoint->position(), Centre(slot));
  }

  Reselect({0, 7});  // fire over fire, upward
  // The element is repeated each frame, so the latest announcement is read instead of the whole
  // list.
  EXPECT_EQ(announced.back(), Earth);
  EXPECT_FLOAT_EQ(ZAngle(generate->transform()), 90);
}

TEST_F(ElementsActionHintsTest, TheCastHintNamesEachNewCastOnceAndTheRowItComesFrom) {
  std::vector<std::shared_ptr<SpellCastInfo>> casts;
  cast->onSpellChanged.AddListener([&](std::shared_ptr<SpellCastInfo> info) { casts.push_back(info); });
  cast->spellRowIndex = cast->gameObject()->AddComponent<IntBehaviour>();
  cast->spellRowIndex->maxValue = 1;

  // Two frames pass with the same selection and one cast is recorded: this hint announces a change
  // of cast, unlike the generation hint, which repeats itself.
  Reselect({7, 8, 9, 10});
  Tick();
  ASSERT_TRUE(cast->Active());
  ASSERT_EQ(casts.size(), 1u);
  EXPECT_EQ(casts[0], board->ActiveOperation()->spellCastInfo);
  EXPECT_EQ(casts[0]->Spell(), fireOut);  // the front row's outer spell
  EXPECT_EQ(cast->spellRowIndex->Value(), 1);
  // Slots 7 and 10 have their centres at x 660 and 960, so the hint stands at x 810 on the front
  // row.
  EXPECT_EQ(cast->transform()->position(), (Centre(7) + Centre(10)) * 0.5f);
  EXPECT_TRUE(future->Active());

  // Index 2 is the last place kept, so slots 7, 8 and 9 remain selected. The shorter run is a new
  // cast with no bonus power, and it is announced as the second one.
  board->RemoveActiveButtonsAfter(2);
  Tick();
  EXPECT_EQ(casts.size(), 2u);
  EXPECT_EQ(cast->ActionSpellCastInfo()->bonusPower, 0);
  Reselect({3, 4});
  EXPECT_FALSE(cast->Active());
}

TEST_F(ElementsActionHintsTest, TheCastHintShowsOneSymbolOfTheRunsElementPerTileAfterTheLastTile) {
  GameObject* symbols = Make("Symbols", cast->gameObject());
  symbols->AddComponent<TemplateSpawner>()->template_ = world().resources().Create<engine::Prefab>(
      "Symbol", [](GameObject& root) { root.AddComponent<ElementInfoSync>(); });
  cast->symbolsSpawner = symbols->AddComponent<AgentsSpawner>();
  // Pairs each symbol object with its element, so a later call can tell whether the same objects
  // were kept or new ones were made.
  const auto shown = [&] {
    std::vector<std::pair<engine::GameObject*, ElementType>> out;
    for (const engine::Ref<GameObject>& symbol : cast->symbolsSpawner->AgentSceneObjects())
      out.emplace_back(symbol.get(), symbol->GetComponent<ElementInfoSync>()->ElementType());
    return out;
  };

  Reselect({7, 8, 9, 10});
  const auto four = shown();
  ASSERT_EQ(four.size(), 4u);
  for (const auto& [symbol, element] : four) EXPECT_EQ(element, Fire);
  EXPECT_EQ(symbols->transform()->parent(), board->transform());
  EXPECT_EQ(symbols->transform()->GetSiblingIndex(), Tile(10)->transform()->GetSiblingIndex() + 1);

  // Shortened, the run keeps three of its symbols.
  board->RemoveActiveButtonsAfter(2);
  // The selection was changed without Reselect, so the spawner needs this frame to drop the fourth
  // symbol.
  Tick();
  EXPECT_THAT(shown(), ElementsAre(four[0], four[1], four[2]));
  EXPECT_EQ(symbols->transform()->GetSiblingIndex(), Tile(9)->transform()->GetSiblingIndex() + 1);

  // A run of another element replaces them all.
  for (int slot : {11, 12}) Tile(slot)->SetElementType(Wood);
  // Slot 13 is wood in the layout already, so recolouring slots 11 and 12 completes a run of
  // three.
  Reselect({11, 12, 13});
  const auto wood = shown();
  ASSERT_EQ(wood.size(), 3u);
  for (const auto& [symbol, element] : wood) {
    EXPECT_EQ(element, Wood);
    EXPECT_NE(symbol, four[0].first);
    EXPECT_NE(symbol, four[1].first);
    EXPECT_NE(symbol, four[2].first);
  }
}

TEST_F(ElementsActionHintsTest, TheComingElementLineRunsFromThePreviewToTheSelection) {
  auto* previewer = Make("Preview")->AddComponent<ElementsSourcePreviewer>();
  SpellElementButton* display = LooseTile();
  display->transform()->SetPosition({960, 840, 0});
  previewer->futureElementButtons.emplace_back(display);
  player->Ui()->elementsSourcePreviewer = previewer;
  future->previewerWaypoint = Make("Preview point")->transform();
  // Anchored at the middle of the screen, where its parent's local points count from.
  engine::GameObject* line = world().CreateGameObject<engine::RectTransform>("Line", canvasObject());
  future->previewerLine = static_cast<engine::RectTransform*>(line->transform());
  future->previewerLine->SetSizeDelta({10, 10});
  future->SetPreviewerLineDestOffsetX(200);
  std::vector<Vector2> sizes;
  future->onPreviewerLineSizeUpdated.AddListener([&](Vector2 size) { sizes.push_back(size); });
  std::vector<ElementType> coming;
  future->onFutureElementTypeChanged.AddListener([&](ElementType element) { coming.push_back(element); });

  Reselect({1, 0});  // a swap draws nothing new
  EXPECT_FALSE(future->Active());
  EXPECT_THAT(coming, IsEmpty());

  // Two water tiles generate wood in slot 2 and leave slot 1 to be refilled, so the hint goes to
  // slot 1, the first tile selected.
  Reselect({1, 2});
  ASSERT_TRUE(future->Active());
  EXPECT_THAT(coming, ElementsAre(player->ElementsSource()->GetFutureElement(1)));
  EXPECT_EQ(future->Previewer(), previewer);
  EXPECT_EQ(future->transform()->position(), Centre(1));
  // Two places after the last selected tile, which was drawn last: last, just after it.
  EXPECT_EQ(future->transform()->GetSiblingIndex(), Tile(2)->transform()->GetSiblingIndex() + 1);
  EXPECT_EQ(future->previewerWaypoint->position(), Vector3(960, 840, 0));
  // From the preview at (960, 840) to the first tile at (760, 490), 200 pixels to its right.
  EXPECT_EQ(line->transform()->position(), Vector3(960, 840, 0));
  // The offset moves the line's end from x 760 to 960, directly below the preview. The line
  // therefore points straight down, at 270 degrees, and its length is 840 - 490 = 350. Its
  // thickness stays at the 10 given with SetSizeDelta.
  EXPECT_FLOAT_EQ(ZAngle(line->transform()), 270);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_FLOAT_EQ(sizes[0].x, 350);
  EXPECT_FLOAT_EQ(sizes[0].y, 10);
}

}  // namespace
}  // namespace wx::board_test
