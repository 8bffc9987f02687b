#pragma once
// A number that is its source mapped through a piecewise-linear list of named key points,
// expected in ascending x.
#include <string>
#include <utility>
#include <vector>

#include "framework/numbers/evaluated_number_behaviour.h"

namespace wx {

class NumberBehaviourKeyPointsEvaluator : public EvaluatedNumberBehaviour {
 public:
  struct KeyPoint {
    std::string name;  // a label for authors
    float x = 0;       // input
    float y = 0;       // output

    KeyPoint() = default;
    KeyPoint(float x_, float y_, std::string name_) : name(std::move(name_)), x(x_), y(y_) {}
  };

  std::vector<KeyPoint> keyPoints{KeyPoint(0, 0, "Start"), KeyPoint(1, 1, "End")};

  const std::vector<KeyPoint>& KeyPoints() const { return keyPoints; }
  // Stores and evaluates.
  void SetKeyPoints(std::vector<KeyPoint> value) {
    keyPoints = std::move(value);
    Evaluate();
  }
  // Sorts by ascending x (an authoring command; points of equal x may change order).
  void SortKeyPoints();

  // 0 for no points, the one point's y for one; the first y at or below the first x, the last y
  // at or beyond the last x; between them the first pair of neighbours that encloses x is
  // interpolated; the first y when no pair does (a list out of order).
  static float MapThrough(const std::vector<KeyPoint>& points, float x);

 protected:
  float Map(float sourceValue) const override { return MapThrough(keyPoints, sourceValue); }
};

}  // namespace wx
