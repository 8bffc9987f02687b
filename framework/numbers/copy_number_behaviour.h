#pragma once
// Keeps one number equal to another: copies the range and the value on every enable and every
// frame.
#include "engine/component.h"
#include "engine/object.h"
#include "framework/numbers/number_behaviour.h"

namespace wx {

class CopyNumberBehaviour : public engine::Behaviour {
 public:
  engine::Ref<NumberBehaviour> target;
  engine::Ref<NumberBehaviour> source;
  bool copyValue = true;
  bool copyMax = true;
  bool copyMin = true;

  const engine::Ref<NumberBehaviour>& Target() const { return target; }
  void SetTarget(engine::Ref<NumberBehaviour> value) { target = std::move(value); }
  const engine::Ref<NumberBehaviour>& Source() const { return source; }
  void SetSource(engine::Ref<NumberBehaviour> value) { source = std::move(value); }

  // Maximum, then minimum, then value, each when asked; the range first, so that a value outside
  // the target's old range survives when the range comes with it. Nothing without both numbers.
  void Copy();

  void OnEnable() override { Copy(); }
  void Update() override { Copy(); }

  // Authoring reset: a missing target becomes the number on the own object.
  void Reset();
};

}  // namespace wx
