#pragma once
// Numbers shown as counts: copies of a template, or how many of a row of transition managers are
// shown.
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "ui/displayers/number_displayer.h"

namespace wx {

// The most instances a count displayer keeps: a larger value (from a bound number) shows this
// many and warns.
inline constexpr int kMaxCountInstances = 256;

class TemplateSpawner;
class TransitionManager;

// That many copies of the template (the value converted toward zero), made at the root's place
// and put under its own object; fewer destroys the last ones.
class ObjectInstancesNumberDisplayer : public NumberDisplayer {
 public:
  engine::Ref<engine::GameObject> template_;
  engine::Ref<engine::Transform> root;
  std::vector<engine::Ref<engine::GameObject>> instances;

  void Display(float number) override;
};

// That many instances made by the template spawner on its object (its placers decide where);
// what it gives is counted, none included.
class TemplateSpawnsNumberDisplayer : public NumberDisplayer {
 public:
  std::vector<engine::Ref<engine::GameObject>> instances;

  const std::vector<engine::Ref<engine::GameObject>>& Instances() const { return instances; }
  void Display(float number) override;
};

// That many of the managers shown, counted from the first (the value rounded, halves to even);
// a value outside 0 to their number still applies and warns.
class ObjectTransitionsNumberDisplayer : public NumberDisplayer {
 public:
  std::vector<engine::Ref<TransitionManager>> transitions;

  void Display(float number) override;
  // Takes the managers on its object and below it.
  void Reset();
};

}  // namespace wx
