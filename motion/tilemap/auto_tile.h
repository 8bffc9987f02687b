#pragma once
// The tile that builds its own look: from a tile set it picks the element of its type and
// variant, and instantiates the element's top, its stack of walls and an optional bottom as its
// children, stacked by their heights. The map's formatting and the map editor rebuild it.
#include <vector>

#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "motion/tilemap/tile_map.h"

namespace wx::tilemap {

// Marks a mesh template and gives the vertical space it takes in a tile's stack.
class TileMesh : public engine::Behaviour {
 public:
  float height = 4;
};

class TileSet : public engine::Asset {
 public:
  struct Element {
    engine::Ref<TileMesh> top;
    engine::Vector3 topRotation = engine::Vector3::zero;
    engine::Ref<TileMesh> wall;
    engine::Vector3 wallRotation = engine::Vector3::zero;
    engine::Ref<TileMesh> bottom;
    engine::Vector3 bottomRotation = engine::Vector3::zero;
  };

  using Asset::Asset;

  std::vector<Element> centers, edgesLeft, edgesRight, edgesFront, edgesBack, cornersBL, cornersBR, cornersFL,
      cornersFR, negativeCornersBL, negativeCornersBR, negativeCornersFL, negativeCornersFR;

  // Centre and Isolated (and any other value) take the centres.
  const std::vector<Element>& GetElementsByTileType(TileTypes tileType) const;
};

class AutoTile : public Tile {
 public:
  TileTypes tileType = TileTypes::Isolated;
  int choice = 0;
  int wallCount = 0;
  engine::Ref<TileSet> tileSet;

  AutoTile();
  AutoTile(const AutoTile&) = default;

  TileTypes TileType() const override { return tileType; }
  // Rebuilds when the type changes.
  void SetTileType(TileTypes type) override;
  int WallCount() const override { return wallCount; }
  // Negative counts become 0; walls are added or removed to the new count, not rebuilt.
  void SetWallCount(int count) override;
  int Choice() const { return choice; }
  // Rebuilds, even when unchanged; the rebuild clamps it to the variants there are.
  void SetChoice(int value);
  // The chosen element has a bottom template.
  bool HasBottom() const;

  void RebuildAll();
  void UpdateTileMeshesPositions();

  // The most walls a tile stacks: counts come from the map editor and saved scenes.
  static constexpr int kMaxWallCount = 256;

 protected:
  void RebuildWalls(int targetWallCount);
  void BuildWallInstances(int targetWallCount);

 private:
  // The chosen element, or none when the tile has no set or its type's list is empty.
  const TileSet::Element* ChosenElement() const;
  void RemoveChildAt(int index);
};

}  // namespace wx::tilemap
