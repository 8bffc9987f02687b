/*
 * Turns the saved reputation history into chart points and builds a curve, a ribbon mesh,
 * background tiles and a scroll size from them. UpdatePoints lays out the points, stores the two
 * widths and raises PointsUpdated, on which the path updater and the background rebuild; both also
 * rebuild when enabled, as the points may have been laid out earlier. The ribbon and the scroll
 * size get no event: by default the ribbon asks for a redraw in each Update, and the size
 * controller compares the path's point count and the canvas size in LateUpdate.
 */
#include "progression/encounter_mountain.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"
#include "motion/spawn/template_spawner.h"
#include "progression/encounter_save_data.h"

namespace wx {

namespace {
int RecordsCount() {
  EncountersSaveData* records = EncountersSaveData::Instance();
  return records ? static_cast<int>(records->EncounterSaveDatas()->datas.size()) : 0;
}

// Listens to the path points' rebuilds while the listener is enabled.
template <class Listener>
void Follow(Listener* listener, engine::Ref<EncountersMountainPathPoints>& subscribed,
            const engine::Ref<EncountersMountainPathPoints>& points) {
  // The old subscription goes first, so enabling twice never leaves two. subscribed holds the
  // object really listened to, since the public field may be pointed elsewhere meanwhile; an empty
  // points only unsubscribes.
  if (subscribed) subscribed->PointsUpdated.Remove(listener, &Listener::HandlePointsUpdated);
  subscribed = points;
  if (subscribed) subscribed->PointsUpdated.Add(listener, &Listener::HandlePointsUpdated);
}
}  // namespace

void EncountersMountainPathPoints::OnEnable() {
  recordsCount_.CheckHasChanged(RecordsCount());
  UpdatePoints();
}

void EncountersMountainPathPoints::Update() {
  if (recordsCount_.CheckHasChanged(RecordsCount())) UpdatePoints();
}

void EncountersMountainPathPoints::UpdatePoints() {
  for (const engine::Ref<engine::RectTransform>& point : pointInstances)
    if (point) engine::World::Current().Destroy(point->gameObject());
  pointInstances.clear();

  EncountersSaveData* records = EncountersSaveData::Instance();
  const std::vector<EncounterSaveData> empty;
  const std::vector<EncounterSaveData>& datas = records ? records->EncounterSaveDatas()->datas : empty;
  const long long n = static_cast<long long>(datas.size());

  pathPointDatas.assign(1, PathPointData{records ? records->Reputation() : 0});
  // The present takes one point besides the n records. With the defaults of 10 and 5 the initial
  // mountain shows for up to 14 records; the sum is made in long long so that it can't overflow.
  const bool visible = static_cast<long long>(maxVisiblePointsCount) + hideInitialMountainBonusPointsCount >= n + 1;
  SetInitialMountainVisible(visible);
  // Asked again rather than taken from visible, since without the behaviour the answer stays true
  // and all n records are drawn. With 20 records and the mountain hidden, k is 9, which with the
  // present makes 10 points.
  const long long k =
      std::clamp<long long>(InitialMountainVisible() ? n : static_cast<long long>(maxVisiblePointsCount) - 1, 0, n);
  // Goes from the newest record back, putting each in front, so the list ends up oldest first with
  // the present last.
  for (long long i = 0; i < k; ++i)
    pathPointDatas.insert(pathPointDatas.begin(), PathPointData{datas[static_cast<std::size_t>(n - 1 - i)].reputation});
  if (InitialMountainVisible()) {
    // One point a reputation point up to the first height; a height from the save too high for
    // that climbs in kMaxSlopePoints even steps instead.
    const long long first = std::max(pathPointDatas.front().height, 0);
    const long long count = std::min<long long>(first, kMaxSlopePoints);
    std::vector<PathPointData> slope;
    slope.reserve(static_cast<std::size_t>(count));
    // A first height of 3 gives 0, 1, 2; one of 200 gives 50 points at 0, 4, 8 up to 196. The
    // first height itself is already the next point.
    for (long long i = 0; i < count; ++i) slope.push_back(PathPointData{static_cast<int>(i * first / count)});
    pathPointDatas.insert(pathPointDatas.begin(), slope.begin(), slope.end());
  }

  const float points = static_cast<float>(pathPointDatas.size());
  VisiblePointsWidth = pointOffset.x * std::max(0.f, points - 1);
  // The width of the records left out: 11 of 20 at a step of 50 make 550, beside 450 for the 10
  // drawn points.
  InvisiblePointsWidth = pointOffset.x * static_cast<float>(n - k);

  if (pointTemplate) {
    for (std::size_t i = 0; i < pathPointDatas.size(); ++i) {
      engine::GameObject* instance = InstantiateTemplate(pointTemplate.get(), transform(), transform()->position());
      auto* rect = instance ? dynamic_cast<engine::RectTransform*>(instance->transform()) : nullptr;
      if (!rect) continue;
      instance->SetActive(true);
      rect->SetAnchoredPosition(
          {pointOffset.x * static_cast<float>(i), pointOffset.y * static_cast<float>(pathPointDatas[i].height)});
      pointInstances.emplace_back(rect);
    }
  }
  // Done before the events, so a path that runs through this waypoint is rebuilt with its new
  // place.
  if (!pointInstances.empty() && waypointCurrent) waypointCurrent->SetPosition(pointInstances.back()->position());

  // The listeners in code come first, so handlers of the scene event find the path and the tiles
  // already rebuilt.
  PointsUpdated.Invoke(this);
  onPointsUpdated.Invoke();
}

void EncountersMountainBezierPathUpdater::OnEnable() {
  Follow(this, subscribed_, pathPoints);
  UpdateBezierPath();
}

void EncountersMountainBezierPathUpdater::OnDisable() { Follow(this, subscribed_, {}); }

void EncountersMountainBezierPathUpdater::UpdateBezierPath() {
  auto* path = GetComponent<BezierPathOfTransformPoints>();
  if (!path) return;
  path->pointsByChildren = false;
  path->transformPoints.clear();
  if (!pathPoints || pathPoints->InitialMountainVisible())
    path->transformPoints.insert(path->transformPoints.end(), waypointsToInitialMountain.begin(),
                                 waypointsToInitialMountain.end());
  if (pathPoints)
    for (const engine::Ref<engine::RectTransform>& point : pathPoints->PointInstances())
      path->transformPoints.emplace_back(point.get());
  path->transformPoints.insert(path->transformPoints.end(), waypointsAfter.begin(), waypointsAfter.end());
}

int EncountersMountainGraphic::TotalMeshSegments() const {
  if (!bezierPath) return 1;
  const double points = static_cast<double>(bezierPath->Points().size());
  const double segments = std::ceil(static_cast<double>(meshSegsPerPathSeg) * (points - 1));
  // Written as a negation so that a not-a-number count ends here too; an empty path gives -10 with
  // the default density. The cap below keeps the cast to int in range.
  if (!(segments >= 1)) return 1;
  return static_cast<int>(std::min(segments, 1e6));
}

engine::Texture* EncountersMountainGraphic::mainTexture() const {
  return sourceImage ? sourceImage->texture() : nullptr;
}

void EncountersMountainGraphic::Update() {
  if (redrawOnUpdate_) Redraw();
}

void EncountersMountainGraphic::OnPopulateMesh(Mesh& mesh) {
  const int s = TotalMeshSegments();
  mesh.indices.reserve(static_cast<std::size_t>(s) * 6);
  // Pair j of vertices is 2j on the path and 2j + 1 on the upper edge; each quad joins pairs q and
  // q + 1 by two triangles. Two segments make 6 vertices and 12 indices.
  for (int q = 0; q < s; ++q)
    for (int index : {2 * q, 2 * q + 2, 2 * q + 1, 2 * q + 2, 2 * q + 3, 2 * q + 1}) mesh.indices.push_back(index);
  const engine::Vector3 up = engine::Vector3::up;
  const engine::Color base = color();
  mesh.vertices.reserve(static_cast<std::size_t>(s + 1) * 2);
  for (int j = 0; j <= s; ++j) {
    const float progress = s == 0 ? 0.f : std::clamp(static_cast<float>(j) / static_cast<float>(s), 0.f, 1.f);
    const engine::Vector3 p =
        bezierPath ? transform()->InverseTransformPoint(bezierPath->GetPositionOnPath(progress)) : engine::Vector3{};
    // Dividing by the density turns mesh segments into path segments, the unit of the curves'
    // time. At density 10, j = 10 lies 1 path segment in, halfway along the default fade of 2; the
    // second half counts back from the end.
    const float alpha = progress <= 0.5f ? vertAlphaFromStart.Evaluate(static_cast<float>(j) / meshSegsPerPathSeg)
                                         : vertAlphaFromEnd.Evaluate(static_cast<float>(s - j) / meshSegsPerPathSeg);
    engine::Color vertexColor = base;
    vertexColor.a *= alpha;
    mesh.vertices.push_back(engine::UIVertex{p + up * heightOffset, vertexColor, {progress, 1}});
    mesh.vertices.push_back(
        engine::UIVertex{p + up * (p.y * heightByPointY + bonusHeight + heightOffset), vertexColor, {progress, 0}});
  }
}

const std::vector<engine::Ref<EncountersMountainGraphic>>& EncountersMountain::AllGraphics() {
  // The flag, not an empty list, tells that the search is done, so a chart without graphics isn't
  // searched anew. Graphics added later are not picked up.
  if (!found_) {
    for (EncountersMountainGraphic* graphic : gameObject()->GetComponentsInChildren<EncountersMountainGraphic>())
      graphics_.emplace_back(graphic);
    found_ = true;
  }
  return graphics_;
}

namespace {
engine::Routine RedrawLater(EncountersMountain* mountain) {
  co_await engine::WaitFrames(2);
  for (const engine::Ref<EncountersMountainGraphic>& graphic : mountain->AllGraphics())
    if (graphic) graphic->Redraw();
}
}  // namespace

void EncountersMountain::RedrawAllGraphics() { StartRoutine(RedrawLater(this)); }

engine::RectTransform* EncountersMountainLoopBackground::TemplateRect() const {
  auto* spawner = GetComponent<TemplateSpawner>();
  engine::Object* spawnTemplate = spawner ? spawner->Template() : nullptr;
  auto* object = dynamic_cast<engine::GameObject*>(spawnTemplate);
  return object ? dynamic_cast<engine::RectTransform*>(object->transform()) : nullptr;
}

float EncountersMountainLoopBackground::BackgroundWidth() const {
  engine::RectTransform* rect = TemplateRect();
  return rect ? rect->rect().width : kDefaultBackgroundWidth;
}

void EncountersMountainLoopBackground::OnEnable() {
  Follow(this, subscribed_, mountainPathPoints);
  GenerateBackgrounds();
}

void EncountersMountainLoopBackground::OnDisable() { Follow(this, subscribed_, {}); }

void EncountersMountainLoopBackground::GenerateBackgrounds() {
  // Old tiles go before the checks, so each early return leaves none behind.
  for (const engine::Ref<engine::GameObject>& tile : backgrounds)
    if (tile) engine::World::Current().Destroy(tile.get());
  backgrounds.clear();
  auto* spawner = GetComponent<TemplateSpawner>();
  if (!mountainPathPoints || !spawner || !TemplateRect()) return;
  const float width = BackgroundWidth();
  if (!(width > 0)) {
    engine::Log::WarningFormat(this, "{0}: the background template has no width; no background is made",
                               gameObject()->name());
    return;
  }
  const float visible = mountainPathPoints->VisiblePointsWidth;
  const float invisible = mountainPathPoints->InvisiblePointsWidth;
  const float coverage = outsideMountainCoverage;
  float x = startXRelativeToMountain;
  if (ignoreStartXOnInitialMountainInvisible && !mountainPathPoints->InitialMountainVisible()) x -= width;
  // Skips whole widths only, so the tiles keep their phase as the history grows. For width 500,
  // coverage 500, x = -500 and a hidden 1800, 3 widths bring x to 1000, the last tile start at or
  // before 1300.
  if (invisible - coverage > x) x += std::floor((invisible - coverage - x) / width) * width;
  engine::Transform* space = mountainPathPoints->transform();
  while (x < invisible + visible + coverage) {
    if (engine::GameObject* tile = spawner->Spawn()) {
      engine::Vector3 local = space->InverseTransformPoint(tile->transform()->position());
      // x counts from the start of the whole history, while the chart's own x = 0 is the first
      // drawn point, hence the shift.
      local.x = x - invisible;
      tile->transform()->SetPosition(space->TransformPoint(local));
      backgrounds.emplace_back(tile);
    }
    if (x + width == x) break;  // a width too small to move x on
    x += width;
  }
}

namespace {
engine::Routine SizeAfterThreeFrames(EncountersScrollContentSizeController* controller) {
  co_await engine::WaitFrames(3);
  controller->CheckAndUpdateSize();
  controller->hasStarted = true;
}
}  // namespace

void EncountersScrollContentSizeController::Start() { StartRoutine(SizeAfterThreeFrames(this)); }

void EncountersScrollContentSizeController::LateUpdate() {
  if (hasStarted) CheckAndUpdateSize();
}

engine::Vector2 EncountersScrollContentSizeController::CanvasSize() const {
  engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
  auto* rect = canvas ? dynamic_cast<engine::RectTransform*>(canvas->transform()) : nullptr;
  if (!rect) return kDefaultCanvasSize;
  const engine::Rect area = rect->rect();
  return {area.width, area.height};
}

void EncountersScrollContentSizeController::CheckAndUpdateSize() {
  const int count = bezierPath ? static_cast<int>(bezierPath->Points().size()) : 0;
  const engine::Vector2 canvasSize = CanvasSize();
  const bool changed =
      count != lastPointsCount_ || canvasSize.x != lastCanvasSize_.x || canvasSize.y != lastCanvasSize_.y;
  lastPointsCount_ = count;
  lastCanvasSize_ = canvasSize;
  if (changed) UpdateSize();
}

void EncountersScrollContentSizeController::UpdateSize() {
  auto* self = dynamic_cast<engine::RectTransform*>(transform());
  if (!self || !bezierPath || bezierPath->transformPoints.size() < 2 || bezierPath->Points().empty()) return;
  const engine::Screen& screen = engine::World::Current().screen();
  const bool portrait = screen.height > 0 && static_cast<float>(screen.width) / static_cast<float>(screen.height) < 1;
  const SizeParams& params = portrait ? portraitSizeParams : landscapeSizeParams;
  // Seeded from a real point, as starting at zero would stretch the bounds to the origin.
  engine::Vector3 low = self->InverseTransformPoint(bezierPath->Points().front()), high = low;
  for (const engine::Vector3& point : bezierPath->Points()) {
    const engine::Vector3 local = self->InverseTransformPoint(point);
    low = {std::min(low.x, local.x), std::min(low.y, local.y), 0};
    high = {std::max(high.x, local.x), std::max(high.y, local.y), 0};
  }
  const engine::Vector2 centre{(low.x + high.x) / 2, (low.y + high.y) / 2};
  const engine::Vector2 extent{(high.x - low.x) / 2, (high.y - low.y) / 2};
  const engine::Vector2 canvas = CanvasSize();
  const float width = params.leftBorder + 2 * extent.x + params.rightBorder;
  const float height = params.bottomBorder + 2 * extent.y + params.topBorder;
  const float minWidth = params.minSizeByOffsetToCanvasSize.x + canvas.x;
  const float minHeight = params.minSizeByOffsetToCanvasSize.y + canvas.y;
  const engine::Vector2 size{std::max(width, minWidth), std::max(height, minHeight)};
  if (mountainsRectTransform) {
    // If the path and borders fill the size, the path's left edge goes to leftBorder. Otherwise
    // the spare room is split evenly: borders 100 and 50, a path 900 wide and a size of 1080 leave
    // 115 on the left and 65 on the right. At equal widths both forms agree.
    const float dx = width >= minWidth ? params.leftBorder - (centre.x - extent.x)
                                       : (params.leftBorder - params.rightBorder) / 2 - (centre.x - size.x / 2);
    const float dy = height > minHeight ? params.bottomBorder - (centre.y - extent.y)
                                        : (params.bottomBorder - params.topBorder) / 2 - (centre.y - size.y / 2);
    // Added to the present position, because the bounds were measured with the mountains where
    // they stand now.
    mountainsRectTransform->SetAnchoredPosition(mountainsRectTransform->anchoredPosition() + engine::Vector2{dx, dy});
  }
  self->SetSizeDelta(size);
  onSizeUpdated.Invoke();
}

}  // namespace wx
