#pragma once
// An integer held inside a range, observable: it raises events when it changes and when it
// reaches a bound. The bounds always keep at least one apart, the later bound set winning.
#include <functional>

#include "engine/event.h"

namespace wx {

class RangeInt {
 public:
  using ValueChangedEventHandler = std::function<void(RangeInt*, int)>;
  using BasicEventHandler = std::function<void(RangeInt*)>;

  // (source, new value - old value)
  engine::Event<RangeInt*, int> ValueChanged;
  engine::Event<RangeInt*> MinValueReached;
  engine::Event<RangeInt*> MaxValueReached;

  // Sets the minimum, then the maximum, then the value, each through its setter.
  RangeInt(int min, int max, int defaultValue);

  int MinValue() const { return minValue; }
  // Raises the maximum to one above when needed, then re-clamps the value through SetValue.
  void SetMinValue(int v);
  int MaxValue() const { return maxValue; }
  // Lowers the minimum to one below when needed, then re-clamps the value through SetValue.
  void SetMaxValue(int v);
  int Value() const { return currentValue; }
  // Stores v clamped to the bounds. A change raises ValueChanged, then MaxValueReached or else
  // MinValueReached when the value (as the handlers left it) sits on that bound.
  void SetValue(int v);
  // Where the value lies between the bounds, 0..1.
  float Progress() const;

  operator int() const { return currentValue; }  // NOLINT: reads as its value, on purpose

 private:
  int minValue = 0;
  int maxValue = 0;
  int currentValue = 0;
};

}  // namespace wx
