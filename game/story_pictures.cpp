/*
 * Draws the story's pictures from polygons, circles and paths, and gives the same scenes as rows
 * of characters. AddMountain and AddClimber are the shared pieces, used by DrawStoryPicture and
 * also by the map scene. Shapes added later cover earlier ones, so the order of the calls is the
 * depth of the picture, from the sky to the climber. Positions are shares of the size passed in,
 * which lets a picture scale with its rectangle.
 */
#include "game/story_pictures.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace wx {

namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kSnow{0.94f, 0.95f, 0.97f, 1};
constexpr Color kRobe{0.27f, 0.45f, 0.86f, 1};
constexpr Color kFace{0.96f, 0.84f, 0.68f, 1};
constexpr Color kHat{0.16f, 0.18f, 0.30f, 1};
constexpr Color kStaff{0.62f, 0.44f, 0.24f, 1};
constexpr Color kPath{0.88f, 0.76f, 0.48f, 1};
constexpr Color kGround{0.20f, 0.30f, 0.22f, 1};
constexpr Color kMountainTai{0.30f, 0.42f, 0.36f, 1};
constexpr Color kMountainHua{0.40f, 0.38f, 0.46f, 1};
// The elements' colours, in the order of their cycle: metal, wood, water, fire, earth.
constexpr Color kElements[] = {{0.86f, 0.86f, 0.80f, 1},
                               {0.30f, 0.70f, 0.32f, 1},
                               {0.26f, 0.48f, 0.90f, 1},
                               {0.92f, 0.32f, 0.18f, 1},
                               {0.76f, 0.58f, 0.30f, 1}};

Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

}  // namespace

// The cap's lower corners lie the share `snow` of the way from the peak to each foot. Both feet
// have the same height, so the snow line is level: a mountain 600 high with 0.1 is white for its
// top 60. The cap must come after the body, which would hide it.
void AddMountain(FlatShape& shape, float left, float right, float foot, Vector2 peak, Color color, float snow) {
  const Vector2 a{left, foot};
  const Vector2 b{right, foot};
  shape.AddPolygon({a, b, peak}, color);
  shape.AddPolygon({Lerp(peak, a, snow), Lerp(peak, b, snow), peak}, kSnow);
}

// All parts are shares of the height measured from the feet, so the figure keeps its proportions
// at any size. The face spans 0.60 to 0.84 and overlaps both robe and hat; the hat comes later to
// cover the forehead, and its tip is exactly at `height`.
void AddClimber(FlatShape& shape, Vector2 feet, float height) {
  const float h = height;
  shape.AddPolygon({feet + Vector2{-0.22f * h, 0}, feet + Vector2{0.22f * h, 0}, feet + Vector2{0.08f * h, 0.62f * h},
                    feet + Vector2{-0.08f * h, 0.62f * h}},
                   kRobe);
  shape.AddCircle(feet + Vector2{0, 0.72f * h}, 0.12f * h, kFace);
  shape.AddPolygon(
      {feet + Vector2{-0.17f * h, 0.78f * h}, feet + Vector2{0.17f * h, 0.78f * h}, feet + Vector2{0, 1.0f * h}}, kHat);
  shape.AddPath({feet + Vector2{0.28f * h, 0}, feet + Vector2{0.28f * h, 0.9f * h}}, 0.05f * h, kStaff);
}

void DrawStoryPicture(FlatShape& shape, StoryPicture picture, Vector2 size) {
  // Half sizes, as the origin is the centre: x runs from -w to w and y from -h to h. For 880 by
  // 320 that gives w 440, h 160 and the ground at -115.2.
  const float w = size.x / 2;
  const float h = size.y / 2;
  const float ground = -0.72f * h;
  if (picture == StoryPicture::Opening) {
    // Dawn: the sky warm low down, the sun rising behind the mountain.
    shape.AddPolygon({{-w, -h}, {w, -h}, {w, h}, {-w, h}}, {0.22f, 0.20f, 0.34f, 1});
    shape.AddPolygon({{-w, -0.2f * h}, {w, -0.2f * h}, {w, ground}, {-w, ground}}, {0.72f, 0.40f, 0.32f, 1});
    // Added before the mountains, so that the slope of the first hides part of the sun.
    shape.AddCircle({0.45f * w, -0.05f * h}, 0.22f * h, {0.98f, 0.72f, 0.30f, 1});
    AddMountain(shape, -0.55f * w, 0.85f * w, ground, {0.12f * w, 0.82f * h}, kMountainTai);
    AddMountain(shape, 0.45f * w, 1.0f * w, ground, {0.75f * w, 0.35f * h}, {0.26f, 0.34f, 0.32f, 1});
    shape.AddPolygon({{-w, -h}, {w, -h}, {w, ground}, {-w, ground}}, kGround);
    // The path up, and the young mage at its foot.
    shape.AddPath(
        {{-0.5f * w, ground}, {-0.1f * w, -0.35f * h}, {0.2f * w, -0.05f * h}, {0.0f, 0.3f * h}, {0.12f * w, 0.7f * h}},
        0.035f * h, kPath);
    AddClimber(shape, {-0.62f * w, ground}, 0.5f * h);
  } else {
    // The summit of Mount Hua under the five elements turning in their circle.
    shape.AddPolygon({{-w, -h}, {w, -h}, {w, h}, {-w, h}}, {0.10f, 0.12f, 0.24f, 1});
    const Vector2 summit{0, 0.05f * h};
    AddMountain(shape, -0.8f * w, 0.8f * w, -h, summit, kMountainHua);
    const Vector2 centre{0, 0.6f * h};
    for (int i = 0; i < 5; ++i) {
      // Starts at the top and goes counter-clockwise in steps of 72 degrees. The ring is flattened
      // to stay in the picture: with h 160 the top circle is centred at 96 + 48 = 144 with a
      // radius of 14.4, reaching 158.4.
      const float angle = std::numbers::pi_v<float> / 2 + 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 5;
      shape.AddCircle(centre + Vector2{std::cos(angle) * 0.42f * w, std::sin(angle) * 0.30f * h}, 0.09f * h,
                      kElements[i]);
    }
    shape.AddPath({{-0.5f * w, -h}, {-0.2f * w, -0.55f * h}, {-0.3f * w, -0.3f * h}, summit}, 0.035f * h, kPath);
    AddClimber(shape, summit, 0.45f * h);
  }
}

// Raw strings keep the backslashes of the slopes as they are. The opening has six rows and the
// ending eight, so a caller should take the height from the list.
std::vector<std::string> StoryPictureInCharacters(StoryPicture picture) {
  if (picture == StoryPicture::Opening)
    return {
        R"(   \ | /              /\          )", R"(  -- O --            /  \    /\   )",
        R"(   / | \          __/    \  /  \  )", R"(                 /   .    \/    \ )",
        R"(   人          /   .          \  \)", R"(~~~~~~~~~~~~~~/~~.~~~~~~~~~~~~~\~~)",
    };
  return {
      R"(          金      木          )",  R"(      土               水      )", R"(               火              )",
      R"(               人              )", R"(              /  \             )", R"(          .../    \            )",
      R"(        ../         \          )", R"(       /              \        )",
  };
}

}  // namespace wx
