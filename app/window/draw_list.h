#pragma once
// What the window draws in a frame, without drawing it: the bars outside the main camera's part of
// the screen, the creatures' models (each part of a model a quad in its colour, placed through the
// main camera, or around the middle of the screen without one), then the active
// scene's canvases in their
// drawing order with every visible graphic (images and raw images as filled rectangles in their
// colour, an image filled in part over that share of its width from the left, texts with their size, alignment and
// rich-text colours (a text whose mesh a modifier changed as its letters, each where its quad stands), graphics that
// build their own mesh as its triangles), each faded by the canvas groups above it; a backdrop behind each selectable
// that has no graphic of its own, outlined while it is selected or highlighted, so that buttons read as buttons; then
// the renderers the main camera sees, as marks at their places, and the particles it sees, as soft discs; what the
// camera sees stays within its part of the screen. What lies below a rectangle mask is clipped to it, and left out
// where the mask hides it whole. Rectangles are in screen pixels from the top left corner, the way a window counts
// them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace wx {

struct WindowRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  engine::Vector2 Centre() const { return {x + width / 2, y + height / 2}; }
  bool Contains(engine::Vector2 point) const {
    return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
  }
};

using engine::TextRun;

// A letter of a text whose mesh a modifier changed: its character, where its quad's corners are
// on the screen (top left, top right, bottom right, bottom left as the text laid it out), and its
// colour (faded by the canvas groups).
struct LetterQuad {
  std::string text;
  engine::Vector2 corners[4];
  engine::Color color;

  engine::Vector2 Centre() const;
  // The turn of its top edge from the screen's rightward direction, in degrees clockwise.
  float Angle() const;
  float Width() const;
  float Height() const;
};

// A corner of a mesh's triangle on the screen.
struct MeshPoint {
  engine::Vector2 position;
  engine::Color color;
};

struct DrawItem {
  enum class Kind { Fill = 0, Outline = 1, Text = 2, Mesh = 3, Letters = 4 };
  Kind kind = Kind::Fill;
  WindowRect rect;
  // Faded by the canvas groups (texts: the runs' colours are).
  engine::Color color;
  // Texts only.
  std::vector<TextRun> runs;
  int fontSize = 14;
  engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
  // The text's own font, none for the front end's choice; the spacing of its lines.
  const engine::Font* font = nullptr;
  float lineSpacing = 1;
  // Letters only (a text whose mesh a modifier changed, drawn letter by letter at the size; `runs`
  // hold the whole text, for finding it): each letter's quad, the fully transparent ones left out.
  std::vector<LetterQuad> letters;
  // Meshes only: the corners (faded by the canvas groups) and three indices per triangle; `rect`
  // bounds them.
  std::vector<MeshPoint> points;
  std::vector<int> indices;
  // Meshes only: added to what is below rather than drawn over it.
  bool additive = false;
  // Meshes only: the triangles are soft discs (a particle system's), each its centre in its colour
  // and then kDiscRimPoints points of its rim, clear, in a fan around it; a front end may draw each
  // as a picture of a soft disc instead.
  bool discs = false;
  static constexpr int kDiscRimPoints = 8;
  // The object whose graphic, selectable or renderer this is.
  const engine::GameObject* object = nullptr;
  // Drawn only inside `clip` (what the masks above the object leave), when clipped.
  bool clipped = false;
  WindowRect clip;

  // The runs' texts joined.
  std::string Text() const;
};

struct DrawList {
  // The screen the rectangles are placed on.
  int width = 0;
  int height = 0;
  // The part of the screen the main camera shows (the whole screen without one); what the camera
  // sees is clipped to it, and the bands outside it are filled as bars.
  WindowRect worldView;
  std::vector<DrawItem> items;

  // The first text item whose text holds `part`; none when no text does.
  const DrawItem* FindText(std::string_view part) const;
};

// The frame of the world as it stands now.
DrawList BuildDrawList(engine::World& world);

using engine::ParseRichText;

// The rectangle's bounds on the screen, through the camera when there is one.
WindowRect RectOnScreen(const engine::RectTransform& rect, const engine::Camera* camera, const engine::Screen& screen);
// The same for an area of the rectangle's own space.
WindowRect AreaOnScreen(const engine::RectTransform& rect, engine::Rect area, const engine::Camera* camera,
                        const engine::Screen& screen);

// The colours of the backdrops of selectables without a graphic of their own.
// The bands of the screen a camera keeping its shape leaves out.
inline constexpr engine::Color kBarColor{0, 0, 0, 1};
inline constexpr engine::Color kBackdropColor{0.15f, 0.17f, 0.23f, 0.92f};
inline constexpr engine::Color kFocusColor{0.98f, 0.80f, 0.32f, 1};
// The outline of a selectable the pointer stands over: the focus colour, faint, so that it does
// not read as a second selection.
inline constexpr engine::Color kHoverColor{0.98f, 0.80f, 0.32f, 0.35f};
// The material colour a model's part is tinted towards, by its alpha (a hit's flash).
inline constexpr std::string_view kFlashColor = "_FlashColor";

}  // namespace wx
