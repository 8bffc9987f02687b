#pragma once
// A level-building tool for square tile maps on the horizontal plane. A TileMap sits on a root
// object; each tile is a child object carrying a Tile. The map converts between local positions
// and whole-numbered tile points, builds an occupancy grid of its tiles, and formats the map: it
// snaps every tile onto the grid and gives each tile the type (centre, edge, outer or inner
// corner) that its eight neighbours call for. Front is +z, back -z, left -x, right +x of the
// map's local space. It serves a map editor and scene bindings; nothing in the game calls it at
// run time.
#include <vector>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/math/vector.h"
#include "engine/object.h"

namespace wx::tilemap {

enum class TileTypes {
  Isolated = -1,
  Center = 0,
  EdgeFront = 1,
  EdgeBack = 2,
  EdgeLeft = 3,
  EdgeRight = 4,
  CornerFL = 5,
  CornerFR = 6,
  CornerBL = 7,
  CornerBR = 8,
  NegativeCornerFL = 9,
  NegativeCornerFR = 10,
  NegativeCornerBL = 11,
  NegativeCornerBR = 12,
};
ENGINE_NAMESPACE_ENUM_NAMES(TileTypes, "Quillmarsh.TileMap.TileTypes", Isolated, Center, EdgeFront, EdgeBack, EdgeLeft,
                            EdgeRight, CornerFL, CornerFR, CornerBL, CornerBR, NegativeCornerFL, NegativeCornerFR,
                            NegativeCornerBL, NegativeCornerBR)

class TileSet;

class Tile : public engine::Behaviour {
 public:
  // Further points the tile covers, relative to its own point, in its unrotated frame.
  std::vector<engine::Vector3> bonusTileMapDatas;

  virtual TileTypes TileType() const = 0;
  virtual void SetTileType(TileTypes type) = 0;
  virtual int WallCount() const = 0;
  virtual void SetWallCount(int count) = 0;

  // The tile's own point (zero) followed by the bonus points turned by the tile's local rotation.
  std::vector<engine::Vector3> TileMapDatas() const;

 protected:
  Tile() = default;
  Tile(const Tile&) = default;
};

struct Vector3Int {
  int x = 0, y = 0, z = 0;
  bool operator==(const Vector3Int&) const = default;
};

class TileMap : public engine::Behaviour {
 public:
  struct TileMapData {
    int minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    int minWallCount = 0, maxWallCount = 0;
    // Row i is tile-point z = minZ + i, entry j is x = minX + j.
    std::vector<std::vector<bool>> tileDatas;

    int xCount() const { return maxX - minX + 1; }
    int zCount() const { return maxZ - minZ + 1; }
    // False outside the grid; the y coordinate is ignored.
    bool HasTileAt(Vector3Int tilePoint) const;
  };

  engine::Vector3 tileSize{4, 4, 4};
  // For the map editor; no operation here reads them.
  engine::Ref<Tile> brushTile;
  engine::Ref<TileSet> overrideTileSet;
  bool mapEditorEnabled = true;

  TileMap();
  TileMap(const TileMap&) = default;

  bool MapEditorEnabled() const { return mapEditorEnabled; }
  void SetMapEditorEnabled(bool enabled) { mapEditorEnabled = enabled; }

  // Each axis divided by the tile size, rounded half to even (saturating).
  Vector3Int LocalPositionToTilePoint(engine::Vector3 position) const;
  engine::Vector3 TilePointToLocalPosition(Vector3Int point) const;
  // A new grid of the active tiles, widened by one cell on every side.
  TileMapData Data() const;
  // Types and snaps every tile (the first one on a point only).
  void FormatTiles();

  // The widest grid the map builds, per axis: a tile beyond it (a position far off the map, a
  // tile size near zero) is left out of the grid rather than allocating without bound.
  static constexpr int kMaxGridSpan = 4096;

 private:
  std::vector<Tile*> ActiveTiles() const;
};

}  // namespace wx::tilemap
