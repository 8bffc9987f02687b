#pragma once
// Axis-aligned rectangles: a corner position (x, y) and a size. Points on the minimum edges are
// inside; points on the maximum edges are not. Rect is for screen and UI space; RectInt for
// whole cells, such as a region of a board or a texture, whose edge sums wrap rather than
// overflow.
#include "engine/math/vector.h"

namespace engine {

namespace detail {

constexpr float EdgeAdd(float a, float b) { return a + b; }
constexpr int EdgeAdd(int a, int b) { return WrapAdd(a, b); }
constexpr float EdgeSub(float a, float b) { return a - b; }
constexpr int EdgeSub(int a, int b) { return WrapSub(a, b); }

// The rectangle of T coordinates and V points; Self is the concrete rectangle type.
template <class T, class V, class Self>
struct RectOf {
  T x{};
  T y{};
  T width{};
  T height{};

  constexpr RectOf() = default;
  constexpr RectOf(T x_, T y_, T width_, T height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr RectOf(V position, V size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Self MinMaxRect(T xmin, T ymin, T xmax, T ymax) {
    return Self{xmin, ymin, EdgeSub(xmax, xmin), EdgeSub(ymax, ymin)};
  }

  constexpr T xMin() const { return x; }
  constexpr T yMin() const { return y; }
  constexpr T xMax() const { return EdgeAdd(x, width); }
  constexpr T yMax() const { return EdgeAdd(y, height); }
  constexpr V position() const { return {x, y}; }
  constexpr V size() const { return {width, height}; }
  constexpr V min() const { return {xMin(), yMin()}; }
  constexpr V max() const { return {xMax(), yMax()}; }
  constexpr Vector2 center() const {
    return {static_cast<float>(x) + static_cast<float>(width) / 2.0f,
            static_cast<float>(y) + static_cast<float>(height) / 2.0f};
  }

  constexpr bool Contains(V point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
  }
  // True when the two share some area; rectangles that only touch do not overlap.
  constexpr bool Overlaps(const Self& other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
  }

  // Exact comparison of the four numbers.
  friend constexpr bool operator==(const RectOf&, const RectOf&) = default;
};

}  // namespace detail

struct Rect : detail::RectOf<float, Vector2, Rect> {
  using RectOf::RectOf;
};

struct RectInt : detail::RectOf<int, Vector2Int, RectInt> {
  using RectOf::RectOf;
};

}  // namespace engine
