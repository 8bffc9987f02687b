#include "motion/tilemap/auto_tile.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math/quaternion.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace wx::tilemap {

const std::vector<TileSet::Element>& TileSet::GetElementsByTileType(TileTypes tileType) const {
  switch (tileType) {
    case TileTypes::EdgeFront:
      return edgesFront;
    case TileTypes::EdgeBack:
      return edgesBack;
    case TileTypes::EdgeLeft:
      return edgesLeft;
    case TileTypes::EdgeRight:
      return edgesRight;
    case TileTypes::CornerFL:
      return cornersFL;
    case TileTypes::CornerFR:
      return cornersFR;
    case TileTypes::CornerBL:
      return cornersBL;
    case TileTypes::CornerBR:
      return cornersBR;
    case TileTypes::NegativeCornerFL:
      return negativeCornersFL;
    case TileTypes::NegativeCornerFR:
      return negativeCornersFR;
    case TileTypes::NegativeCornerBL:
      return negativeCornersBL;
    case TileTypes::NegativeCornerBR:
      return negativeCornersBR;
    default:
      return centers;
  }
}

AutoTile::AutoTile() {
  RegisterMessage("RebuildAll", &AutoTile::RebuildAll);
  RegisterMessage("UpdateTileMeshesPositions", &AutoTile::UpdateTileMeshesPositions);
}

void AutoTile::SetTileType(TileTypes type) {
  if (type == tileType) return;
  tileType = type;
  RebuildAll();
}

void AutoTile::SetWallCount(int count) {
  count = std::clamp(count, 0, kMaxWallCount);
  if (count == wallCount) return;
  wallCount = count;
  BuildWallInstances(wallCount);
}

void AutoTile::SetChoice(int value) {
  choice = value;
  RebuildAll();
}

const TileSet::Element* AutoTile::ChosenElement() const {
  if (!tileSet) return nullptr;
  const std::vector<TileSet::Element>& elements = tileSet->GetElementsByTileType(tileType);
  if (choice < 0 || static_cast<std::size_t>(choice) >= elements.size()) return nullptr;
  return &elements[static_cast<std::size_t>(choice)];
}

bool AutoTile::HasBottom() const {
  const TileSet::Element* element = ChosenElement();
  return element && element->bottom;
}

void AutoTile::RemoveChildAt(int index) {
  if (engine::Transform* child = transform()->GetChild(index)) engine::DestroyImmediate(child->gameObject());
}

void AutoTile::RebuildAll() {
  while (transform()->childCount() > 0) RemoveChildAt(transform()->childCount() - 1);
  if (!tileSet) return;
  const std::vector<TileSet::Element>& elements = tileSet->GetElementsByTileType(tileType);
  // An empty list has no variant to clamp to: the tile stays without pieces.
  if (elements.empty()) return;
  choice = std::clamp(choice, 0, static_cast<int>(std::min<std::size_t>(elements.size(), 1u << 30)) - 1);
  const TileSet::Element& element = elements[static_cast<std::size_t>(choice)];
  TileMesh* top = element.top ? engine::Instantiate(element.top.get(), transform()) : nullptr;
  if (!top) {
    engine::Log::WarningFormat(
        "{0} instantiate top failed while rebuilding! tileType = {1}, choice = {2}, choiceElement.top = {3}", this,
        tileType, choice, element.top.get());
    return;
  }
  top->transform()->SetLocalPosition(engine::Vector3::zero);
  top->transform()->SetLocalEulerAngles(element.topRotation);
  if (element.bottom) {
    if (TileMesh* bottom = engine::Instantiate(element.bottom.get(), transform())) {
      bottom->transform()->SetLocalPosition(engine::Vector3::zero);
      bottom->transform()->SetLocalEulerAngles(element.bottomRotation);
    }
  }
  RebuildWalls(wallCount);
}

void AutoTile::RebuildWalls(int targetWallCount) {
  const int kept = HasBottom() ? 2 : 1;
  while (transform()->childCount() > kept) RemoveChildAt(1);
  BuildWallInstances(targetWallCount);
}

void AutoTile::BuildWallInstances(int targetWallCount) {
  targetWallCount = std::clamp(targetWallCount, 0, kMaxWallCount);
  const int pieces = HasBottom() ? 2 : 1;
  const int walls = std::max(0, transform()->childCount() - pieces);
  for (int i = walls; i > targetWallCount; --i) RemoveChildAt(1);
  const TileSet::Element* element = ChosenElement();
  if (targetWallCount > walls && element && element->wall) {
    for (int i = walls; i < targetWallCount; ++i) {
      TileMesh* wall = engine::Instantiate(element->wall.get(), transform());
      if (!wall) break;
      wall->transform()->SetSiblingIndex(transform()->childCount() - pieces);
      wall->transform()->SetLocalEulerAngles(element->wallRotation);
    }
  }
  UpdateTileMeshesPositions();
}

void AutoTile::UpdateTileMeshesPositions() {
  float y = 0;
  bool first = true;
  for (TileMesh* mesh : gameObject()->GetComponentsInChildren<TileMesh>(true)) {
    mesh->transform()->SetLocalPosition({0, first ? 0.f : y, 0});
    first = false;
    y += mesh->height;
  }
}

}  // namespace wx::tilemap
