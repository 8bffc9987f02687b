/*
 * Plays the pointer moves that carry a stamp from a tray to a board and checks both storages, the
 * spawned objects and the saved text. A click on the tray picks a button, and a press and release
 * on the board places its stamp, which leaves the tray's storage for the canvas's. The canvas
 * keeps a placement, made of position and scale, beside each stamp at the same index, and its
 * spawner shows the pair. Objects are read after a Tick or after the board is activated again,
 * when the spawner has caught up with the storage.
 */
#include "progression/stamp_canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/testing/ui_fixture.h"
#include "engine/ui/image.h"
#include "persistence/document/temp_save_engine.h"
#include "persistence/tests/save_test_support.h"
#include "ui/agents/agents_spawner.h"
#include "ui/buttons/button_extended.h"

namespace wx {
namespace {

// A tray of stamp buttons under a board: the board is the canvas, its pointer placer and the
// spawner of its placed stamps.
class StampCanvasTest : public engine::testing::UiTest {
 protected:
  // The save system is started before any component is built, and the log is cleared so that its
  // start-up lines don't reach a test. Tray, board and both templates are set inactive as they are
  // created; only the tray and the board are activated, once their storages and references are
  // set.
  StampCanvasTest() {
    save_test::StartSaveSystem(memory);
    logs().Clear();

    engine::GameObject* trayButton = Place("tray_stamp", {0, 0}, {80, 80});
    trayButton->SetActive(false);
    trayButton->AddComponent<engine::Image>();
    trayButton->AddComponent<ButtonExtended>();
    trayButton->AddComponent<StampInfoSync>();
    engine::GameObject* trayObject = Place("tray", {400, 60}, {400, 100});
    trayObject->SetActive(false);
    AddSpawners(trayObject, trayButton);
    tray = trayObject->AddComponent<StampAgentsSpawner>();
    tray->storage = trayStorage;

    // The template's width of 128 is the base of a placement's scale: a stamp shown 128 wide has
    // scale 1.
    engine::GameObject* placed = Place("placed_stamp", {0, 0}, {128, 128});
    placed->SetActive(false);
    placed->AddComponent<engine::Image>();
    placed->AddComponent<StampInfoSync>();
    board = Place("board", {400, 400}, {600, 400});
    board->SetActive(false);
    board->AddComponent<engine::Image>();
    AddSpawners(board, placed);
    canvasUi = board->AddComponent<StampCanvasUi>();
    canvasUi->stampStorage = canvasStorage;
    placer = board->AddComponent<StampCanvasUiPointerPlacer>();
    placer->sourceStamps = tray;
    placer->onPlace.AddListener([this](const engine::Vector3&) { ++places; });

    // Different angles keep the two stamps unequal, so a test can tell which one moved.
    for (int angle : {10, 20}) {
      Stamp stamp;
      stamp.angle = angle;
      trayStorage->AddStamp(stamp);
    }
    trayObject->SetActive(true);
    board->SetActive(true);
    Tick();
  }

  // The template itself is inactive, so activateInstance is needed for its copies to show up.
  static void AddSpawners(engine::GameObject* object, engine::GameObject* instanceTemplate) {
    auto* spawner = object->AddComponent<TemplateSpawner>();
    spawner->SetTemplate(instanceTemplate);
    spawner->activateInstance = true;
    object->AddComponent<AgentsSpawner>();
  }
  const std::vector<engine::Ref<engine::GameObject>>& PlacedStamps() const {
    return board->GetComponent<AgentsSpawner>()->AgentSceneObjects();
  }
  // The click on the tray's centre picks a stamp. The pointer then wanders by 5 and comes back, so
  // the stamp should land at the release point. The closing Tick lets the spawned stamps catch up.
  void DragStampOntoBoard(engine::Vector2 at) {
    ClickAt({400, 60});
    PressAt(at);
    MouseAt(at + engine::Vector2{5, 5});
    ReleaseAt(at);
    Tick();
  }

  // Member initialisers run before the constructor body, so the save engine, the file and both
  // storages exist by the time the body uses them.
  TempSaveEngine* memory = world().resources().Create<TempSaveEngine>("memory");
  SaveFile* file = save_test::MakeSaveFile();
  StampStorage* trayStorage = world().resources().Create<StampStorage>("won_stamps");
  StampStorage* canvasStorage = world().resources().Create<StampStorage>("canvas_stamps");
  StampAgentsSpawner* tray = nullptr;
  engine::GameObject* board = nullptr;
  StampCanvasUi* canvasUi = nullptr;
  StampCanvasUiPointerPlacer* placer = nullptr;
  int places = 0;
};

TEST_F(StampCanvasTest, APointerUpMovesTheDraggedStampFromTheTrayToTheCanvas) {
  ASSERT_EQ(placer->stampButtons.size(), 2u);
  DragStampOntoBoard({500, 450});
  EXPECT_EQ(places, 1);
  EXPECT_EQ(placer->PlacingStampButton(), nullptr);
  ASSERT_EQ(trayStorage->Stamps().size(), 1u);
  ASSERT_EQ(canvasStorage->Stamps().size(), 1u);
  EXPECT_NE(canvasStorage->Stamps()[0], trayStorage->Stamps()[0]);
  ASSERT_EQ(canvasUi->StampDatas().size(), 1u);
  const StampData data = canvasUi->StampDatas()[0];
  EXPECT_EQ(data.scale, 0.46875f);  // dragged at 60 onto a canvas whose template is 128 wide
  // Positions count from the board's centre at (400, 400), so a release at (500, 450) is stored as
  // (100, 50).
  EXPECT_EQ(data.position.x, 100.f);
  EXPECT_EQ(data.position.y, 50.f);

  // Shown again at the dragged size and place, as decoration.
  ASSERT_EQ(PlacedStamps().size(), 1u);
  auto* shown = static_cast<engine::RectTransform*>(PlacedStamps()[0]->transform());
  // The stored scale is applied to the template again: 128 * 0.46875 = 60.
  EXPECT_EQ(shown->sizeDelta().x, 60.f);
  EXPECT_EQ(shown->anchoredPosition().x, 100.f);
  EXPECT_FALSE(PlacedStamps()[0]->GetComponent<engine::Image>()->raycastTarget());
  EXPECT_EQ(placer->stampButtons.size(), 1u);
  // Called for its effect, not its result: it writes the live objects into the document's strings,
  // which the next check reads.
  file->Data()->Json();
  EXPECT_EQ(*file->Data()->JsonStrings().Find("canvas_stamps_canvas"),
            R"({"stampDatas":[{"position":{"x":100.0,"y":50.0,"z":0.0},"scale":0.46875}]})");
}

TEST_F(StampCanvasTest, AClickOnAnotherTrayStampWhilePlacingIsIgnored) {
  ClickAt({400, 60});
  GenericButton* picked = placer->PlacingStampButton();
  ASSERT_NE(picked, nullptr);
  // The handler is called directly for the buttons that were not picked, so the check doesn't
  // depend on where the tray puts them.
  for (const engine::Ref<GenericButton>& button : placer->stampButtons)
    if (button.get() != picked) placer->HandleStampClicked(button.get());
  EXPECT_EQ(placer->PlacingStampButton(), picked);
}

TEST_F(StampCanvasTest, RemovingTheNewestPlacementLeavesTheRestWhereTheyWere) {
  DragStampOntoBoard({500, 450});
  DragStampOntoBoard({300, 350});
  ASSERT_EQ(canvasStorage->Stamps().size(), 2u);
  const Stamp first = canvasStorage->Stamps()[0];
  // The index counts back from the newest stamp, so 0 removes the one dropped at (300, 350). The
  // survivor must still stand at x = 100, not at the removed one's -100.
  canvasUi->RemoveLastStampAt(0);
  Tick();
  ASSERT_EQ(canvasStorage->Stamps().size(), 1u);
  EXPECT_EQ(canvasStorage->Stamps()[0], first);
  ASSERT_EQ(PlacedStamps().size(), 1u);
  EXPECT_EQ(static_cast<engine::RectTransform*>(PlacedStamps()[0]->transform())->anchoredPosition().x, 100.f);
}

TEST_F(StampCanvasTest, SavedPlacementsAreKeptOnTheCanvasAndAtASaneSize) {
  board->SetActive(false);
  Stamp stamp;
  canvasStorage->AddStamp(stamp);
  canvasStorage->AddStamp(stamp);
  // The board is 600 wide, so x = 5000 is pulled back to its half width, 300, while y = -90 fits
  // and stays. Scales 1e9 and -3 end at the largest and the smallest allowed scale.
  canvasUi->StampDatas() = {StampData{{5000, -90, 0}, 1e9f}, StampData{{10, 20, 0}, -3}};
  board->SetActive(true);
  ASSERT_EQ(PlacedStamps().size(), 2u);
  auto* far = static_cast<engine::RectTransform*>(PlacedStamps()[0]->transform());
  EXPECT_EQ(far->anchoredPosition().x, 300.f);
  EXPECT_EQ(far->anchoredPosition().y, -90.f);
  EXPECT_EQ(far->sizeDelta().x, 128.f * StampCanvas::kMaxScale);
  EXPECT_EQ(static_cast<engine::RectTransform*>(PlacedStamps()[1]->transform())->sizeDelta().x,
            128.f * StampCanvas::kMinScale);
}

TEST_F(StampCanvasTest, ACanvasWithoutAStorageRefusesPlacements) {
  auto* bare = Make("bare")->AddComponent<StampCanvas>();
  // The fallback name becomes part of the save key, as the last check shows, so its spelling must
  // stay as it is.
  EXPECT_EQ(bare->Identifier(), "unkown");
  bare->PlaceStamp(Stamp{}, {1, 2, 0}, 1);
  bare->RemoveStampAt(0);
  EXPECT_TRUE(bare->StampDatas().empty());
  EXPECT_TRUE(file->Data()->HasJsonObject("unkown_canvas"));
}

}  // namespace
}  // namespace wx
