#include "motion/tilemap/tile_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/testing/fixture.h"
#include "motion/tilemap/auto_tile.h"

namespace wx::tilemap {
namespace {

using engine::Vector3;

class TileMapTest : public engine::testing::EngineTest {
 protected:
  TileMapTest() { map = Make("map")->AddComponent<TileMap>(); }
  AutoTile* TileAt(int x, int z) {
    engine::GameObject* tile = Make(engine::Format("tile {0},{1}", x, z), map->gameObject());
    // A little off the grid: formatting snaps it.
    tile->transform()->SetLocalPosition({4.f * static_cast<float>(x) + 0.3f, 0, 4.f * static_cast<float>(z) - 0.2f});
    return tile->AddComponent<AutoTile>();
  }
  // A full block of tiles from (0, 0) to (2, 2), less the ones listed.
  std::vector<std::vector<AutoTile*>> Block(std::vector<std::pair<int, int>> missing = {}) {
    std::vector<std::vector<AutoTile*>> rows(3, std::vector<AutoTile*>(3, nullptr));
    for (int z = 0; z < 3; ++z)
      for (int x = 0; x < 3; ++x)
        if (std::find(missing.begin(), missing.end(), std::pair{x, z}) == missing.end()) rows[z][x] = TileAt(x, z);
    return rows;
  }
  TileMap* map = nullptr;
};

TEST_F(TileMapTest, ABlockTypesItsMiddleEdgesAndCorners) {
  auto rows = Block();
  map->FormatTiles();
  const TileTypes expected[3][3] = {
      {TileTypes::CornerBL, TileTypes::EdgeBack, TileTypes::CornerBR},
      {TileTypes::EdgeLeft, TileTypes::Center, TileTypes::EdgeRight},
      {TileTypes::CornerFL, TileTypes::EdgeFront, TileTypes::CornerFR},
  };
  for (int z = 0; z < 3; ++z)
    for (int x = 0; x < 3; ++x) {
      SCOPED_TRACE(engine::Format("{0},{1}", x, z));
      EXPECT_EQ(rows[z][x]->TileType(), expected[z][x]);
      EXPECT_EQ(rows[z][x]->transform()->localPosition(), Vector3(4.f * x, 0, 4.f * z));
    }
}

TEST_F(TileMapTest, AMissingCornerMakesTheMiddleAnInnerCorner) {
  auto rows = Block({{0, 2}});
  map->FormatTiles();
  EXPECT_EQ(rows[1][1]->TileType(), TileTypes::NegativeCornerFL);
}

TEST_F(TileMapTest, ALoneTileAndAStripStayCentres) {
  AutoTile* lone = TileAt(10, 10);
  std::vector<AutoTile*> strip;
  for (int x = 0; x < 4; ++x) strip.push_back(TileAt(x, 0));
  map->FormatTiles();
  EXPECT_EQ(lone->TileType(), TileTypes::Center);
  for (AutoTile* tile : strip) EXPECT_EQ(tile->TileType(), TileTypes::Center);
}

TEST_F(TileMapTest, TilePointsRoundHalvesToEven) {
  struct Case {
    float x;
    int point;
  };
  const Case cases[] = {{10, 2}, {14, 4}, {-10, -2}, {5, 1}};
  for (const Case& c : cases) EXPECT_EQ(map->LocalPositionToTilePoint({c.x, 0, 0}).x, c.point) << c.x;
  EXPECT_EQ(map->TilePointToLocalPosition({1, 2, -3}), Vector3(4, 8, -12));
}

TEST_F(TileMapTest, TheGridCoversTheOriginAndACellAroundEveryTile) {
  for (int x = 5; x <= 7; ++x) TileAt(x, 0);
  const TileMap::TileMapData data = map->Data();
  EXPECT_EQ(data.minX, -1);
  EXPECT_EQ(data.maxX, 8);
  EXPECT_EQ(data.minZ, -1);
  EXPECT_EQ(data.maxZ, 1);
  EXPECT_EQ(data.xCount(), 10);
  EXPECT_TRUE(data.HasTileAt({6, 99, 0}));
  EXPECT_FALSE(data.HasTileAt({4, 0, 0}));
  EXPECT_FALSE(data.HasTileAt({100, 0, -100}));
}

TEST_F(TileMapTest, OnlyTheFirstOfTwoTilesOnAPointIsFormatted) {
  AutoTile* first = TileAt(0, 0);
  AutoTile* second = TileAt(0, 0);
  second->transform()->SetLocalPosition({0.5f, 4, 0});
  map->FormatTiles();
  EXPECT_EQ(first->TileType(), TileTypes::Center);
  EXPECT_EQ(second->TileType(), TileTypes::Isolated);
  EXPECT_EQ(second->transform()->localPosition(), Vector3(0.5f, 4, 0));
}

TEST_F(TileMapTest, ATileFarOffTheMapIsLeftOutOfTheGrid) {
  map->tileSize = {1e-30f, 4, 1e-30f};
  TileAt(1, 1);
  const TileMap::TileMapData data = map->Data();
  EXPECT_EQ(data.xCount(), 3);
  EXPECT_EQ(data.zCount(), 3);
}

class AutoTileTest : public engine::testing::EngineTest {
 protected:
  // A mesh template of the given height, named so the pieces can be told apart.
  TileMesh* Mesh(const std::string& name, float height) {
    engine::GameObject* object = Make(name);
    object->SetActive(false);
    auto* mesh = object->AddComponent<TileMesh>();
    mesh->height = height;
    return mesh;
  }
  AutoTile* Tile(bool withBottom) {
    set = world().resources().Create<TileSet>("tiles");
    TileSet::Element element;
    element.top = Mesh("top", 1);
    element.wall = Mesh("wall", 2);
    if (withBottom) element.bottom = Mesh("bottom", 0.5f);
    set->centers = {element, element};
    auto* tile = Make("tile")->AddComponent<AutoTile>();
    tile->tileSet = set;
    return tile;
  }
  static std::vector<std::string> Pieces(const AutoTile* tile) {
    std::vector<std::string> names;
    for (const engine::Transform* child : tile->transform()->children())
      // The copies' names end in "(Clone)": the template's name tells the piece.
      names.push_back(engine::Format("{0}@{1}",
                                     child->gameObject()->name().substr(0, child->gameObject()->name().find('(')),
                                     child->localPosition().y));
    return names;
  }
  TileSet* set = nullptr;
};

TEST_F(AutoTileTest, TheTopWallsAndBottomStackByTheirHeights) {
  AutoTile* tile = Tile(false);
  tile->SetWallCount(2);
  tile->SetTileType(TileTypes::Center);
  EXPECT_EQ(Pieces(tile), (std::vector<std::string>{"top@0", "wall@1", "wall@3"}));
}

TEST_F(AutoTileTest, WallsAreAddedBeforeTheBottomAndRemovedFromTheTop) {
  AutoTile* tile = Tile(true);
  tile->SetTileType(TileTypes::Center);
  tile->SetWallCount(1);
  const engine::Ref<engine::GameObject> firstWall(tile->transform()->GetChild(1)->gameObject());
  EXPECT_EQ(Pieces(tile), (std::vector<std::string>{"top@0", "wall@1", "bottom@3"}));
  tile->SetWallCount(3);
  EXPECT_EQ(Pieces(tile), (std::vector<std::string>{"top@0", "wall@1", "wall@3", "wall@5", "bottom@7"}));
  EXPECT_EQ(tile->transform()->GetChild(1)->gameObject(), firstWall.get());
  tile->SetWallCount(1);
  EXPECT_EQ(Pieces(tile), (std::vector<std::string>{"top@0", "wall@1", "bottom@3"}));
  // The walls nearest the top went: the one left is the newest.
  EXPECT_FALSE(firstWall);
  tile->SetWallCount(-5);
  EXPECT_EQ(tile->WallCount(), 0);
  EXPECT_EQ(Pieces(tile), (std::vector<std::string>{"top@0", "bottom@1"}));
}

TEST_F(AutoTileTest, AChoiceBeyondTheVariantsTakesTheLastAndTheSameTypeDoesNotRebuild) {
  AutoTile* tile = Tile(false);
  tile->SetTileType(TileTypes::Center);
  const engine::Ref<engine::GameObject> top(tile->transform()->GetChild(0)->gameObject());
  // Isolated takes its elements from the centres too, like Center.
  tile->SetTileType(TileTypes::Center);
  EXPECT_TRUE(top);
  tile->SetChoice(7);
  EXPECT_EQ(tile->Choice(), 1);
  EXPECT_FALSE(top);
  const engine::Ref<engine::GameObject> rebuilt(tile->transform()->GetChild(0)->gameObject());
  tile->SetChoice(1);
  EXPECT_FALSE(rebuilt);
  EXPECT_EQ(&set->GetElementsByTileType(TileTypes::Isolated), &set->centers);
}

TEST_F(AutoTileTest, AMissingTopIsReportedAndBuildsNothing) {
  AutoTile* tile = Tile(false);
  set->centers[0].top = nullptr;
  tile->SetTileType(TileTypes::Center);
  EXPECT_EQ(tile->transform()->childCount(), 0);
  EXPECT_TRUE(logs().Has(engine::LogType::Warning,
                         "tile (AutoTile) instantiate top failed while rebuilding! tileType = Center, choice = 0, "
                         "choiceElement.top = null"));
}

}  // namespace
}  // namespace wx::tilemap
