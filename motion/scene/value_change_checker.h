#pragma once
// Whether a value changed since it was last looked at. The owner makes the checker once and feeds
// it whenever it re-checks (every frame, or before re-laying something out).
#include "engine/math/vector.h"

namespace wx {

template <class T>
class ValueChangeChecker {
 public:
  virtual ~ValueChangeChecker() = default;

  // The last value accepted as a change; T's default at first.
  const T& LastValue() const { return lastValue; }

  // True, keeping the new value, when it is not the same as the last one.
  bool CheckHasChanged(const T& newValue) {
    if (IsSame(newValue, lastValue)) return false;
    lastValue = newValue;
    return true;
  }

 protected:
  virtual bool IsSame(const T& x, const T& y) const = 0;
  T lastValue{};
};

class IntChangeChecker final : public ValueChangeChecker<int> {
 protected:
  bool IsSame(const int& x, const int& y) const override { return x == y; }
};

// Vectors closer than 1e-5 count as the same.
class Vector2ChangeChecker final : public ValueChangeChecker<engine::Vector2> {
 protected:
  bool IsSame(const engine::Vector2& x, const engine::Vector2& y) const override {
    const float dx = x.x - y.x, dy = x.y - y.y;
    return dx * dx + dy * dy < 1e-10f;
  }
};

}  // namespace wx
