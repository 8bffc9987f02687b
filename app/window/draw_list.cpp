#include "app/window/draw_list.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/window/particle_draw.h"
#include "app/window/tube_draw.h"
#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/particles/particle_system.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_graphic.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/selectable.h"
#include "presentation/creature_model.h"
#include "rules/board/elements_board.h"

namespace wx {

namespace {

using engine::Color;

float Finite(float value) { return std::isfinite(value) ? value : 0.f; }

Color Faded(Color color, float alpha) { return {color.r, color.g, color.b, color.a * alpha}; }

// A tile of a board that takes no moves now (in the other side's round, or while the rounds
// change) shows no selection: the keys' cursor waits on it for the player's next round.
bool TakesMovesNow(const engine::Selectable& selectable) {
  const auto* board = selectable.GetComponentInParent<ElementsBoard>();
  return !board || board->Interactable();
}

// A mesh renderer with a mesh filter: drawn as its mesh (nothing while the filter has none), not
// as a mark.
bool HasMesh(const engine::Renderer& renderer) {
  if (!dynamic_cast<const engine::MeshRenderer*>(&renderer)) return false;
  return renderer.GetComponent<engine::MeshFilter>() != nullptr;
}

DrawItem Shape(DrawItem::Kind kind, const WindowRect& rect, Color color, const engine::GameObject* object) {
  DrawItem item;
  item.kind = kind;
  item.rect = rect;
  item.color = color;
  item.object = object;
  return item;
}

// The item is drawn only inside the area too.
void ClipTo(DrawItem& item, const WindowRect& area) {
  if (!item.clipped) {
    item.clip = area;
  } else {
    const float left = std::max(item.clip.x, area.x), top = std::max(item.clip.y, area.y);
    const float right = std::min(item.clip.x + item.clip.width, area.x + area.width);
    const float bottom = std::min(item.clip.y + item.clip.height, area.y + area.height);
    item.clip = {left, top, std::max(0.f, right - left), std::max(0.f, bottom - top)};
  }
  item.clipped = true;
}

// The camera a canvas is drawn through: none for an overlay (or a camera canvas without one).
const engine::Camera* CanvasCamera(const engine::Canvas& canvas) {
  switch (canvas.renderMode()) {
    case engine::Canvas::RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case engine::Canvas::RenderMode::ScreenSpaceCamera:
      return canvas.worldCamera();
    case engine::Canvas::RenderMode::WorldSpace:
      return canvas.eventCamera();
  }
  return nullptr;
}

class DrawListBuilder {
 public:
  DrawListBuilder(engine::World& world, DrawList& list) : screen_(world.screen()), list_(list) {}

  void AddCanvas(const engine::CanvasGraphics& canvas) {
    const engine::Camera* camera = CanvasCamera(*canvas.canvas);
    for (engine::Graphic* graphic : canvas.graphics) {
      const engine::RectTransform* rect = graphic->rectTransform();
      if (!rect) continue;
      const float alpha = engine::CanvasGroup::GroupsAlpha(graphic->gameObject());
      if (alpha <= 0) continue;
      AddBackdrops(graphic, canvas.canvas, camera);
      auto* text = dynamic_cast<engine::Text*>(graphic);
      if (text && !text->ActiveModifiers().empty())
        AddLetters(*text, RectOnScreen(*rect, camera, screen_), alpha, camera);
      else if (auto* mesh = dynamic_cast<engine::MeshGraphic*>(graphic); mesh && !text)
        AddMesh(*mesh, alpha, camera);
      else
        AddGraphic(*graphic, RectOnScreen(*rect, camera, screen_), alpha, camera);
    }
    AddBackdrops(nullptr, canvas.canvas, camera);
  }

  // The creatures' models, behind the canvases: each part a quad of its renderer (a square of
  // one unit through the part's transforms, so that its scale is its size in pixels and its turn
  // turns it) around the middle of the screen, in its material's colour tinted by its flash.
  void AddCreatureModels(engine::World& world, const engine::Camera* camera) {
    camera_ = camera;
    for (CreatureModel* model : world.FindObjectsOfType<CreatureModel>())
      if (model->gameObject()->activeInHierarchy()) AddModelParts(*model->transform());
  }

  void AddRenderers(engine::World& world) {
    const engine::Camera* camera = engine::Camera::main();
    for (engine::Renderer* renderer : world.FindObjectsOfType<engine::Renderer>()) {
      // Particles, meshes, lines and the parts of the mages' models are drawn as themselves.
      if (dynamic_cast<const engine::ParticleSystemRenderer*>(renderer) ||
          dynamic_cast<const engine::LineRenderer*>(renderer) || HasMesh(*renderer) ||
          renderer->GetComponentInParent<CreatureModel>(true))
        continue;
      const bool seen =
          camera && renderer->enabled() && renderer->gameObject()->activeInHierarchy() && AddMark(*renderer, *camera);
      renderer->SetIsVisible(seen);
    }
  }

 private:
  // Closes the outlines of selectables whose subtrees end before the graphic (none: all of them),
  // then adds the backdrops of the selectables above the graphic (the outermost first) that have
  // no graphic of their own and were not drawn yet. An outline is drawn after the selectable's
  // subtree, so that what the subtree draws does not hide it.
  void AddBackdrops(const engine::Graphic* graphic, const engine::Canvas* canvas, const engine::Camera* camera) {
    while (!open_.empty() && (!graphic || !IsAbove(open_.back().object, *graphic))) {
      list_.items.push_back(std::move(open_.back()));
      open_.pop_back();
    }
    if (!graphic) return;
    std::vector<const engine::Selectable*> above;
    for (const engine::Transform* at = graphic->transform(); at; at = at->parent()) {
      const engine::GameObject* object = at->gameObject();
      if (const auto* selectable = object->GetComponent<engine::Selectable>();
          selectable && selectable->enabled() && !object->GetComponent<engine::Graphic>())
        above.push_back(selectable);
      if (object == canvas->gameObject()) break;
    }
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
      const engine::Selectable* selectable = *it;
      if (!drawnBackdrops_.insert(selectable).second) continue;
      const engine::RectTransform* rect = selectable->rectTransform();
      if (!rect) continue;
      const WindowRect where = RectOnScreen(*rect, camera, screen_);
      const float alpha = engine::CanvasGroup::GroupsAlpha(selectable->gameObject());
      using State = engine::Selectable::SelectionState;
      const State state = selectable->currentSelectionState();
      const engine::ColorBlock& colors = selectable->colors();
      Color tint = colors.normalColor;
      if (state == State::Highlighted) tint = colors.highlightedColor;
      if (state == State::Pressed) tint = colors.pressedColor;
      if (state == State::Selected) tint = colors.selectedColor;
      if (state == State::Disabled) tint = colors.disabledColor;
      Add(Shape(DrawItem::Kind::Fill, where, Faded(kBackdropColor * tint, alpha), selectable->gameObject()), camera);
      if ((state == State::Selected || state == State::Highlighted || state == State::Pressed) &&
          TakesMovesNow(*selectable)) {
        const Color focus = state == State::Highlighted ? kHoverColor : kFocusColor;
        DrawItem outline = Shape(DrawItem::Kind::Outline, where, Faded(focus, alpha), selectable->gameObject());
        if (Masked(outline, camera)) open_.push_back(std::move(outline));
      }
    }
  }

  // Clips the item to the masks above its object; false when they hide it whole.
  bool Masked(DrawItem& item, const engine::Camera* camera) const {
    for (const engine::RectMask2D* mask : engine::RectMask2D::MasksOver(item.object)) {
      const engine::RectTransform* rect = mask->rectTransform();
      if (!rect) continue;
      ClipTo(item, AreaOnScreen(*rect, mask->clipRect(), camera, screen_));
    }
    if (!item.clipped) return true;
    const WindowRect& r = item.rect;
    const WindowRect& c = item.clip;
    return r.x < c.x + c.width && c.x < r.x + r.width && r.y < c.y + c.height && c.y < r.y + r.height;
  }
  void Add(DrawItem item, const engine::Camera* camera) {
    if (Masked(item, camera)) list_.items.push_back(std::move(item));
  }

  static bool IsAbove(const engine::GameObject* object, const engine::Graphic& graphic) {
    for (const engine::Transform* at = graphic.transform(); at; at = at->parent())
      if (at->gameObject() == object) return true;
    return false;
  }

  void AddGraphic(const engine::Graphic& graphic, WindowRect where, float alpha, const engine::Camera* camera) {
    // An image filled in part shows that share of its width, from the left.
    if (const auto* image = dynamic_cast<const engine::Image*>(&graphic)) where.width *= image->fillAmount();
    DrawItem item = Shape(DrawItem::Kind::Fill, where, Faded(graphic.color(), alpha), graphic.gameObject());
    if (const auto* text = dynamic_cast<const engine::Text*>(&graphic)) {
      if (text->text().empty()) return;
      SetText(item, *text, where, alpha);
    }
    if (item.color.a <= 0 && item.kind != DrawItem::Kind::Text) return;
    Add(std::move(item), camera);
  }

  void SetText(DrawItem& item, const engine::Text& text, const WindowRect& where, float alpha) {
    item.kind = DrawItem::Kind::Text;
    item.runs = ParseRichText(text.text(), text.color(), text.supportRichText());
    for (TextRun& run : item.runs) run.color = Faded(run.color, alpha);
    item.fontSize = text.fontSize();
    item.alignment = text.alignment();
    item.font = text.font();
    item.lineSpacing = engine::DrawnLineSpacing(text.lineSpacing());
    // A truncating text shows nothing below (or above) its rectangle; sideways it runs on.
    if (text.verticalOverflow() == engine::VerticalWrapMode::Truncate) {
      const float side = static_cast<float>(screen_.width);
      ClipTo(item, {where.x - side, where.y, where.width + 2 * side, where.height});
    }
  }

  // A text whose mesh a modifier changed: each letter where its quad is, in the quad's colour.
  void AddLetters(engine::Text& text, WindowRect where, float alpha, const engine::Camera* camera) {
    if (text.text().empty()) return;
    const engine::MeshGraphic::Mesh& mesh = text.GetMesh();
    DrawItem item = Shape(DrawItem::Kind::Fill, where, Faded(text.color(), alpha), text.gameObject());
    SetText(item, text, where, alpha);
    item.kind = DrawItem::Kind::Letters;
    const std::vector<engine::Text::Letter>& letters = text.letters();
    for (std::size_t i = 0; i < letters.size() && (i + 1) * 6 <= mesh.vertices.size(); ++i) {
      // The quad's corners as the text laid them: top left, top right, bottom right, (bottom
      // right again,) bottom left.
      const engine::UIVertex* quad = mesh.vertices.data() + i * 6;
      LetterQuad letter{letters[i].text, {}, Faded(quad[0].color, alpha)};
      if (letter.color.a <= 0) continue;
      const engine::UIVertex* corners[] = {&quad[0], &quad[1], &quad[2], &quad[4]};
      for (int c = 0; c < 4; ++c) {
        engine::Vector3 point = text.transform()->TransformPoint(corners[c]->position);
        if (camera) point = camera->WorldToScreenPoint(point);
        letter.corners[c] = {Finite(point.x), static_cast<float>(screen_.height) - Finite(point.y)};
      }
      item.letters.push_back(std::move(letter));
    }
    Add(std::move(item), camera);
  }

  // The graphic's triangles on the screen; nothing for an empty mesh.
  void AddMesh(engine::MeshGraphic& graphic, float alpha, const engine::Camera* camera) {
    const engine::MeshGraphic::Mesh& mesh = graphic.GetMesh();
    if (mesh.vertices.empty() || mesh.indices.empty()) return;
    DrawItem item = Shape(DrawItem::Kind::Mesh, {}, Faded(graphic.color(), alpha), graphic.gameObject());
    float left = 0, right = 0, top = 0, bottom = 0;
    for (const engine::UIVertex& vertex : mesh.vertices) {
      engine::Vector3 point = graphic.transform()->TransformPoint(vertex.position);
      if (camera) point = camera->WorldToScreenPoint(point);
      const engine::Vector2 at{Finite(point.x), static_cast<float>(screen_.height) - Finite(point.y)};
      left = item.points.empty() ? at.x : std::min(left, at.x);
      right = item.points.empty() ? at.x : std::max(right, at.x);
      top = item.points.empty() ? at.y : std::min(top, at.y);
      bottom = item.points.empty() ? at.y : std::max(bottom, at.y);
      item.points.push_back({at, Faded(vertex.color, alpha)});
    }
    const int count = static_cast<int>(item.points.size());
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const int a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
      if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
      item.indices.insert(item.indices.end(), {a, b, c});
    }
    item.rect = {left, top, right - left, bottom - top};
    Add(std::move(item), camera);
  }

  void AddModelParts(const engine::Transform& at) {
    if (!at.gameObject()->activeSelf()) return;
    if (const auto* renderer = at.gameObject()->GetComponent<engine::Renderer>())
      if (renderer->enabled()) AddModelPart(*renderer);
    for (const engine::Transform* child : at.children()) AddModelParts(*child);
  }

  void AddModelPart(const engine::Renderer& renderer) {
    const engine::Material* material = renderer.sharedMaterial();
    Color color = MaterialDrawColor(material, Color::white);
    if (material && material->HasColor(kFlashColor)) {
      const Color flash = material->GetColor(kFlashColor);
      color = Color(color.r + (flash.r - color.r) * flash.a, color.g + (flash.g - color.g) * flash.a,
                    color.b + (flash.b - color.b) * flash.a, color.a);
    }
    if (color.a <= 0) return;
    DrawItem item = Shape(DrawItem::Kind::Mesh, {}, color, renderer.gameObject());
    float left = 0, right = 0, top = 0, bottom = 0;
    for (const engine::Vector3 corner : {engine::Vector3{-0.5f, -0.5f, 0}, engine::Vector3{0.5f, -0.5f, 0},
                                         engine::Vector3{0.5f, 0.5f, 0}, engine::Vector3{-0.5f, 0.5f, 0}}) {
      const engine::Vector3 point =
          engine::WorldToScreenPointOf(camera_, renderer.transform()->TransformPoint(corner), screen_);
      const engine::Vector2 on{Finite(point.x), static_cast<float>(screen_.height) - Finite(point.y)};
      left = item.points.empty() ? on.x : std::min(left, on.x);
      right = item.points.empty() ? on.x : std::max(right, on.x);
      top = item.points.empty() ? on.y : std::min(top, on.y);
      bottom = item.points.empty() ? on.y : std::max(bottom, on.y);
      item.points.push_back({on, color});
    }
    if (right - left < 0.5f && bottom - top < 0.5f) return;
    item.indices = {0, 1, 2, 0, 2, 3};
    item.rect = {left, top, right - left, bottom - top};
    // What the part wears over its first material (a glow, ice, a light), each in its colour
    // over what is below.
    const std::vector<engine::Material*> worn = renderer.sharedMaterials();
    for (std::size_t i = 1; i < worn.size(); ++i) {
      const Color over = MaterialDrawColor(worn[i], Color::clear);
      if (over.a <= 0) continue;
      DrawItem layer = item;
      layer.color = over;
      for (MeshPoint& point : layer.points) point.color = over;
      list_.items.push_back(std::move(item));
      item = std::move(layer);
    }
    list_.items.push_back(std::move(item));
  }

  // A round mark of the renderer's first colour where the camera sees its object; false when the
  // camera does not see it.
  bool AddMark(const engine::Renderer& renderer, const engine::Camera& camera) {
    constexpr float kMarkSize = 48;
    const engine::Vector3 point = camera.WorldToScreenPoint(renderer.transform()->position());
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || point.z <= 0) return false;
    if (point.x < 0 || point.y < 0 || point.x > static_cast<float>(screen_.width) ||
        point.y > static_cast<float>(screen_.height))
      return false;
    const engine::Material* material = renderer.sharedMaterial();
    const Color color = material ? material->color() : Color::white;
    const WindowRect where{point.x - kMarkSize / 2, static_cast<float>(screen_.height) - point.y - kMarkSize / 2,
                           kMarkSize, kMarkSize};
    list_.items.push_back(Shape(DrawItem::Kind::Fill, where, color, renderer.gameObject()));
    return true;
  }

  const engine::Screen& screen_;
  DrawList& list_;
  const engine::Camera* camera_ = nullptr;
  std::set<const engine::Selectable*> drawnBackdrops_;
  // The outlines of the selectables whose subtrees are being drawn, the innermost last.
  std::vector<DrawItem> open_;
};

// The bands of the screen the camera leaves out, in the colour of letterbox bars.
void AddBars(DrawList& list) {
  const WindowRect& view = list.worldView;
  const auto width = static_cast<float>(list.width), height = static_cast<float>(list.height);
  const WindowRect bands[] = {{0, 0, width, view.y},
                              {0, view.y + view.height, width, height - view.y - view.height},
                              {0, view.y, view.x, view.height},
                              {view.x + view.width, view.y, width - view.x - view.width, view.height}};
  for (const WindowRect& band : bands)
    if (band.width >= 0.5f && band.height >= 0.5f)
      list.items.push_back(Shape(DrawItem::Kind::Fill, band, kBarColor, nullptr));
}

// What the camera shows stays within its part of the screen.
void ClipToWorldView(DrawList& list, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) ClipTo(list.items[i], list.worldView);
}

}  // namespace

engine::Vector2 LetterQuad::Centre() const {
  return {(corners[0].x + corners[1].x + corners[2].x + corners[3].x) / 4,
          (corners[0].y + corners[1].y + corners[2].y + corners[3].y) / 4};
}

float LetterQuad::Angle() const {
  const engine::Vector2 edge = corners[1] - corners[0];
  if (edge.x == 0 && edge.y == 0) return 0;
  return std::atan2(edge.y, edge.x) * engine::Mathf::Rad2Deg;
}

float LetterQuad::Width() const { return (corners[1] - corners[0]).magnitude(); }
float LetterQuad::Height() const { return (corners[3] - corners[0]).magnitude(); }

std::string DrawItem::Text() const {
  std::string joined;
  for (const TextRun& run : runs) joined += run.text;
  return joined;
}

const DrawItem* DrawList::FindText(std::string_view part) const {
  for (const DrawItem& item : items)
    if ((item.kind == DrawItem::Kind::Text || item.kind == DrawItem::Kind::Letters) &&
        item.Text().find(part) != std::string::npos)
      return &item;
  return nullptr;
}

DrawList BuildDrawList(engine::World& world) {
  engine::WorldScope scope(world);
  DrawList list;
  list.width = world.screen().width;
  list.height = world.screen().height;
  const engine::Camera* camera = engine::Camera::main();
  list.worldView = {0, 0, static_cast<float>(list.width), static_cast<float>(list.height)};
  if (camera) {
    const engine::Rect pixels = camera->pixelRect();
    list.worldView = {pixels.x, static_cast<float>(list.height) - pixels.y - pixels.height, pixels.width,
                      pixels.height};
    AddBars(list);
  }
  DrawListBuilder builder(world, list);
  const std::size_t models = list.items.size();
  builder.AddCreatureModels(world, camera);
  ClipToWorldView(list, models, list.items.size());
  for (const engine::CanvasGraphics& canvas : engine::GraphicsInDrawOrder(world)) builder.AddCanvas(canvas);
  const std::size_t world_items = list.items.size();
  builder.AddRenderers(world);
  AddWorldMeshes(world, camera, world.screen(), list.items);
  AddParticleMeshes(world, camera, world.screen(), list.items);
  ClipToWorldView(list, world_items, list.items.size());
  return list;
}

WindowRect RectOnScreen(const engine::RectTransform& rect, const engine::Camera* camera, const engine::Screen& screen) {
  return AreaOnScreen(rect, rect.rect(), camera, screen);
}

WindowRect AreaOnScreen(const engine::RectTransform& rect, engine::Rect area, const engine::Camera* camera,
                        const engine::Screen& screen) {
  float left = 0, right = 0, bottom = 0, top = 0;
  bool first = true;
  const engine::Vector3 corners[] = {
      rect.TransformPoint({area.xMin(), area.yMin()}), rect.TransformPoint({area.xMin(), area.yMax()}),
      rect.TransformPoint({area.xMax(), area.yMax()}), rect.TransformPoint({area.xMax(), area.yMin()})};
  for (engine::Vector3 corner : corners) {
    if (camera) corner = camera->WorldToScreenPoint(corner);
    const float x = Finite(corner.x), y = Finite(corner.y);
    left = first ? x : std::min(left, x);
    right = first ? x : std::max(right, x);
    bottom = first ? y : std::min(bottom, y);
    top = first ? y : std::max(top, y);
    first = false;
  }
  return {left, static_cast<float>(screen.height) - top, right - left, top - bottom};
}

}  // namespace wx
