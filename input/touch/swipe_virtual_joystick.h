#pragma once
// A stick without a centre: its strength is the direction and length of the finger's latest
// stretch of movement, kept as a short history of points in inches. Touches only.
#include <vector>

#include "engine/math/vector.h"
#include "input/touch/virtual_joystick.h"

namespace wx {

class SwipeVirtualJoystick : public VirtualJoystickBase {
 public:
  // The finger's path, oldest point first, trimmed to a little more than its target length.
  class SwipHistory {
   public:
    float targetLength = 0.2f;  // inches

    const std::vector<engine::Vector2>& HistoryPoints() const { return historyPoints; }
    // The path's length over the points (after an alignment: the straight span).
    float Length() const { return length; }
    engine::Vector2 OldestPoint() const {
      return historyPoints.empty() ? engine::Vector2::zero : historyPoints.front();
    }
    engine::Vector2 LatestPoint() const { return historyPoints.empty() ? engine::Vector2::zero : historyPoints.back(); }

    // A point equal to the latest is ignored.
    void AddPoint(engine::Vector2 point);
    void Clear();
    // The points made a straight line of the same span, ending at the latest point, along the
    // direction.
    void AlignPointsToDir(engine::Vector2 oldestToLatestDir);

   private:
    void Trim();
    std::vector<engine::Vector2> historyPoints;
    float length = 0;
  };

  SwipHistory swipeHistoryInInches;
  float maxStrengthSwipeLengthInInches = 0.25f;
  float noiseInInches = 0.05f;
  bool logInfo = false;

  bool IsPressed() const { return isPressed; }
  // Computed on every read from the history.
  engine::Vector2 Strength() const override;
  // Not supported: a warning, no change.
  void SetStrength(engine::Vector2 value) override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SetIsPressed(bool value);
  // With logInfo: a white square of 6 pixels on each point of the history.
  void DrawHistory();

  bool isPressed = false;
  int trackingFingerId = -1;
};

}  // namespace wx
