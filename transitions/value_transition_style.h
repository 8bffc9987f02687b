#pragma once
// Timing that several value transitions share: the durations and curves of the in and out moves.
#include <string>
#include <utility>

#include "engine/resources.h"
#include "framework/ease_type.h"

namespace wx {

class ValueTransitionStyle : public engine::Asset {
 public:
  explicit ValueTransitionStyle(std::string name = {}) : Asset(std::move(name)) {}

  // Seconds.
  float durationIn = 0.8f;
  float durationOut = 0.5f;
  EaseType easeIn = EaseType::easeOutCubic;
  EaseType easeOut = EaseType::easeOutCubic;
};

}  // namespace wx
