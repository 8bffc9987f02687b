// The encounter mode played as a person plays it, from Home: two duels (played out by the
// computer on both sides, from a seed), the chart and the reputation they leave, and a stamp won
// and placed on the paper with the pointer, there again at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_loop.h"
#include "app/headless_match.h"
#include "duel/creature.h"
#include "duel/game_context.h"
#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/encounter_content.h"
#include "progression/encounter_save_data.h"
#include "progression/stamp_canvas.h"
#include "progression/stamp_storage.h"
#include "ui/agents/agents_spawner.h"

namespace wx {
namespace encounter_play_test {

// One start of the game on a data folder of its own, driven frame by frame.
class Game {
 public:
  explicit Game(const std::filesystem::path& data) : scope_(world) {
    engine::Files::SetPersistentDataPath(data);
    EXPECT_TRUE(StartGame(world, 3));
    RunFor(3);
  }
  ~Game() { world.Quit(); }

  void RunFor(float seconds) { world.RunFor(seconds, 1.f / kFramesPerSecond); }
  void Press(const std::string& name) {
    engine::GameObject* object = world.Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::Button>()->onClick.Invoke();
    RunFor(1);
  }
  std::string Label(const std::string& name) {
    engine::GameObject* object = world.Find(name);
    auto* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->text() : "(no " + name + ")";
  }
  engine::Vector2 Centre(engine::GameObject* object) {
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    const engine::Vector3 centre = rect->TransformPoint(rect->rect().center());
    return {centre.x, centre.y};
  }
  void Mouse(engine::Vector2 at, int press) {
    world.input().MoveMouseTo(at);
    if (press > 0) world.input().PressMouseButton(0);
    if (press < 0) world.input().ReleaseMouseButton(0);
    world.Tick(1.f / kFramesPerSecond);
    world.Tick(1.f / kFramesPerSecond);
  }

  // From Home: one encounter played out by the computer on both sides, then home again.
  MatchOutcome PlayEncounter() {
    Press("Encounters");
    Press("Play");
    RunFor(4);
    EXPECT_EQ(world.scenes().GetActiveScene().name(), "Duel");
    std::vector<Creature*> creatures;
    for (Creature* creature : world.FindObjectsOfType<Creature>()) creatures.push_back(creature);
    std::string error;
    EXPECT_TRUE(PlayBothSidesByComputer(creatures, GameController::RoundController(), error)) << error;
    const MatchOutcome outcome = PlayOutMatch(world, {});
    // The result comes once the fallen mage's death has played.
    RunFor(2);
    Press("Continue");
    RunFor(2);
    return outcome;
  }

  engine::World world;

 private:
  engine::WorldScope scope_;
};

using EncounterPlayTest = engine::testing::EngineTest;

TEST_F(EncounterPlayTest, TwoEncountersFromHomeGrowTheChartAndAStampPlacedWithThePointerStays) {
  const std::filesystem::path data = dataFolder() / "player";
  std::vector<bool> wins;
  {
    Game game(data);
    ASSERT_EQ(game.world.scenes().GetActiveScene().name(), "Home");
    for (int duel = 0; duel < 2; ++duel) {
      const MatchOutcome outcome = game.PlayEncounter();
      ASSERT_TRUE(outcome.finished);
      wins.push_back(outcome.winner == 0);
      EXPECT_EQ(GameContext::GameMode(), GameMode::Encounter);
      EXPECT_EQ(game.world.scenes().GetActiveScene().name(), "Home");
    }
    EncountersSaveData* records = EncountersSaveData::Instance();
    ASSERT_EQ(records->EncounterSaveDatas()->datas.size(), 2u);
    int reputation = 0;
    std::string heights;
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(records->EncounterSaveDatas()->datas[static_cast<std::size_t>(i)].win,
                wins[static_cast<std::size_t>(i)]);
      heights += std::to_string(reputation) + " ";
      reputation = std::max(0, reputation + (wins[static_cast<std::size_t>(i)] ? 1 : -2));
    }
    heights += std::to_string(reputation);
    game.Press("Encounters");
    EXPECT_EQ(game.Label("Reputation"), "Reputation: " + std::to_string(reputation));
    // Each point of the chart carries its height.
    std::string shown;
    for (engine::Transform* point : game.world.Find("Points")->transform()->children())
      if (engine::Transform* height = point->Find("Height"); height && point->gameObject()->activeSelf())
        shown += (shown.empty() ? "" : " ") + height->GetComponent<engine::Text>()->text();
    EXPECT_EQ(shown, heights);

    // A stamp for every win; one more is given so that a run that lost both has one to place.
    auto* won = game.world.resources().Load<StampStorage>(kWonStampsPath);
    EXPECT_EQ(won->Stamps().size(), static_cast<std::size_t>(std::count(wins.begin(), wins.end(), true)));
    won->AddRandomStampFromAssetStorage(0);
    const std::size_t stampsWon = won->Stamps().size();
    game.Press("Stamps");
    engine::GameObject* tray = game.world.Find("Tray");
    ASSERT_NE(tray, nullptr);
    game.RunFor(1);
    const auto& trayStamps = tray->GetComponent<AgentsSpawner>()->AgentSceneObjects();
    ASSERT_EQ(trayStamps.size(), stampsWon);
    const engine::Vector2 stamp = game.Centre(trayStamps.front().get());
    game.Mouse(stamp, 1);
    game.Mouse(stamp, -1);
    const engine::Vector2 onPaper = game.Centre(game.world.Find("Paper")) + engine::Vector2{150, 80};
    game.Mouse(onPaper, 1);
    game.Mouse(onPaper + engine::Vector2{10, 0}, 0);
    game.Mouse(onPaper, -1);
    EXPECT_EQ(won->Stamps().size(), stampsWon - 1);
    EXPECT_EQ(game.world.resources().Load<StampStorage>(kPlacedStampsPath)->Stamps().size(), 1u);
  }
  Game next(data);
  auto* placed = next.world.resources().Load<StampStorage>(kPlacedStampsPath);
  ASSERT_EQ(placed->Stamps().size(), 1u);
  next.Press("Encounters");
  next.Press("Stamps");
  engine::GameObject* paper = next.world.Find("Paper");
  ASSERT_NE(paper, nullptr);
  const StampData data0 = paper->GetComponent<StampCanvasUi>()->GetStampDataAt(0);
  EXPECT_EQ(data0.position.x, 150.f);
  EXPECT_EQ(data0.position.y, 80.f);
  ASSERT_EQ(paper->GetComponent<AgentsSpawner>()->AgentSceneObjects().size(), 1u);
}

}  // namespace encounter_play_test
}  // namespace wx
