/*
 * Builds an occupancy grid from the positions of the active child tiles and uses it to choose each
 * formatted tile's type and to snap the tile to its point. FormatTiles counts neighbours in a grid
 * that Data fills before the pass starts, so the types do not depend on the order in which tiles
 * are visited. A second grid with the same bounds marks the points already served. Data and
 * FormatTiles apply the same InSpan test, which keeps the unchecked grid indices in range.
 */
#include "motion/tilemap/tile_map.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/transform.h"

namespace wx::tilemap {

namespace {

// Occupied cells on the four sides, 0 to 3 per side. A diagonal cell counts towards both sides it
// touches.
struct Neighbours {
  int front = 0, back = 0, left = 0, right = 0;
};

// If only the front-left diagonal cell is empty, front and left are 2 while back and right are 3.
Neighbours CountNeighbours(const TileMap::TileMapData& data, Vector3Int p) {
  Neighbours n;
  for (int d = -1; d <= 1; ++d) {
    n.front += data.HasTileAt({p.x + d, 0, p.z + 1}) ? 1 : 0;
    n.back += data.HasTileAt({p.x + d, 0, p.z - 1}) ? 1 : 0;
    n.left += data.HasTileAt({p.x - 1, 0, p.z + d}) ? 1 : 0;
    n.right += data.HasTileAt({p.x + 1, 0, p.z + d}) ? 1 : 0;
  }
  return n;
}

// Each later rule that applies replaces the earlier choice.
TileTypes TypeFor(const Neighbours& n) {
  const int F = n.front, B = n.back, L = n.left, R = n.right;
  // All eight neighbours present (3, 3, 3, 3) match no rule and stay Center. A tile without
  // neighbours (0, 0, 0, 0) also ends as Center.
  TileTypes type = TileTypes::Center;
  // On a straight front edge the row ahead is empty: F = 0 and B = 3, while L and R each lose
  // their front cell and are 2.
  if (F < 3 && B == 3 && L >= 2 && R >= 2) type = TileTypes::EdgeFront;
  if (F == 3 && B < 3 && L >= 2 && R >= 2) type = TileTypes::EdgeBack;
  if (F >= 2 && B >= 2 && L < 3 && R == 3) type = TileTypes::EdgeLeft;
  if (F >= 2 && B >= 2 && L == 3 && R < 3) type = TileTypes::EdgeRight;
  // At the front-left corner of a filled rectangle F and L are 0, and B and R are 2.
  if (F < 2 && L < 2 && B >= 2 && R >= 2) type = TileTypes::CornerFL;
  if (F < 2 && R < 2 && B >= 2 && L >= 2) type = TileTypes::CornerFR;
  if (B < 2 && L < 2 && F >= 2 && R >= 2) type = TileTypes::CornerBL;
  if (B < 2 && R < 2 && F >= 2 && L >= 2) type = TileTypes::CornerBR;
  // Must come after the edge rules: F = 2, L = 2, R = 3, B = 3 also satisfies EdgeFront and
  // EdgeLeft.
  if (F == 2 && L == 2 && R == 3 && B == 3) type = TileTypes::NegativeCornerFL;
  if (F == 2 && L == 3 && R == 2 && B == 3) type = TileTypes::NegativeCornerFR;
  if (F == 3 && L == 2 && R == 3 && B == 2) type = TileTypes::NegativeCornerBL;
  if (F == 3 && L == 3 && R == 2 && B == 2) type = TileTypes::NegativeCornerBR;
  return type;
}

// Both ends are exclusive, so a span of 4096 admits -2047 to 2047. This also keeps the one-cell
// steps to neighbours clear of integer overflow when a far position saturates.
bool InSpan(int v) { return v > -TileMap::kMaxGridSpan / 2 && v < TileMap::kMaxGridSpan / 2; }

}  // namespace

std::vector<engine::Vector3> Tile::TileMapDatas() const {
  std::vector<engine::Vector3> points{engine::Vector3::zero};
  const engine::Quaternion turn = transform()->localRotation();
  for (const engine::Vector3& bonus : bonusTileMapDatas) points.push_back(turn * bonus);
  return points;
}

bool TileMap::TileMapData::HasTileAt(Vector3Int p) const {
  // The bounds test comes before the casts, because a negative difference would wrap to a huge
  // index.
  if (p.x < minX || p.x > maxX || p.z < minZ || p.z > maxZ) return false;
  const auto row = static_cast<std::size_t>(p.z - minZ), column = static_cast<std::size_t>(p.x - minX);
  return row < tileDatas.size() && column < tileDatas[row].size() && tileDatas[row][column];
}

TileMap::TileMap() { RegisterMessage("FormatTiles", &TileMap::FormatTiles); }

Vector3Int TileMap::LocalPositionToTilePoint(engine::Vector3 position) const {
  // With a tile size of 4, x = 6 gives 1.5 and point 2, while x = 2 gives 0.5 and point 0.
  return {engine::Mathf::RoundToInt(position.x / tileSize.x), engine::Mathf::RoundToInt(position.y / tileSize.y),
          engine::Mathf::RoundToInt(position.z / tileSize.z)};
}

engine::Vector3 TileMap::TilePointToLocalPosition(Vector3Int point) const {
  return {static_cast<float>(point.x) * tileSize.x, static_cast<float>(point.y) * tileSize.y,
          static_cast<float>(point.z) * tileSize.z};
}

std::vector<Tile*> TileMap::ActiveTiles() const {
  std::vector<Tile*> tiles;
  for (Tile* tile : gameObject()->GetComponentsInChildren<Tile>(false))
    if (tile->gameObject()->activeInHierarchy()) tiles.push_back(tile);
  return tiles;
}

TileMap::TileMapData TileMap::Data() const {
  TileMapData data;
  std::vector<Vector3Int> points;
  for (Tile* tile : ActiveTiles()) {
    const Vector3Int p = LocalPositionToTilePoint(tile->transform()->localPosition());
    data.minWallCount = std::min(data.minWallCount, tile->WallCount());
    data.maxWallCount = std::max(data.maxWallCount, tile->WallCount());
    // The wall counts above still include a tile that is left out of the grid here.
    if (!InSpan(p.x) || !InSpan(p.z)) continue;
    data.minX = std::min(data.minX, p.x);
    data.maxX = std::max(data.maxX, p.x);
    data.minZ = std::min(data.minZ, p.z);
    data.maxZ = std::max(data.maxZ, p.z);
    points.push_back(p);
  }
  // The bounds start at 0, so the grid takes in the origin. A single tile at x = 3 gives -1 to 4,
  // six columns.
  --data.minX;
  ++data.maxX;
  --data.minZ;
  ++data.maxZ;
  data.tileDatas.assign(static_cast<std::size_t>(data.zCount()),
                        std::vector<bool>(static_cast<std::size_t>(data.xCount()), false));
  for (const Vector3Int& p : points)
    data.tileDatas[static_cast<std::size_t>(p.z - data.minZ)][static_cast<std::size_t>(p.x - data.minX)] = true;
  return data;
}

void TileMap::FormatTiles() {
  const TileMapData data = Data();
  TileMapData formatted = data;
  for (auto& row : formatted.tileDatas) std::fill(row.begin(), row.end(), false);
  for (Tile* tile : ActiveTiles()) {
    const Vector3Int p = LocalPositionToTilePoint(tile->transform()->localPosition());
    // A later tile on a taken point keeps its type and position. Height is ignored here, so tiles
    // stacked on one x and z share a point.
    if (!InSpan(p.x) || !InSpan(p.z) || formatted.HasTileAt(p)) continue;
    const TileTypes type = TypeFor(CountNeighbours(data, p));
    if (type != tile->TileType()) tile->SetTileType(type);
    const engine::Vector3 snapped = TilePointToLocalPosition(p);
    // The limit is on the squared distance: offsets under 0.00001 units are left alone.
    if ((tile->transform()->localPosition() - snapped).sqrMagnitude() >= 1e-10f)
      tile->transform()->SetLocalPosition(snapped);
    formatted.tileDatas[static_cast<std::size_t>(p.z - data.minZ)][static_cast<std::size_t>(p.x - data.minX)] = true;
  }
}

}  // namespace wx::tilemap
