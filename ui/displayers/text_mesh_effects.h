#pragma once
// Effects on the mesh of a user-interface text, run after the text is laid out and before it is
// drawn: bending the line along a curve, hiding the letters beyond a progress, turning every
// letter about its own centre. The mesh is a list of vertices in triangle order, six (two
// triangles) per letter.
#include <vector>

#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "engine/ui/mesh_graphic.h"

namespace wx {

using engine::UIVertex;

inline constexpr int kVerticesPerLetter = 6;

// What changes the mesh of the graphic beside it each time the graphic rebuilds it; nothing
// happens while the component is not active and enabled.
class UIMeshModifier : public engine::Behaviour, public engine::MeshModifier {
 public:
  void ModifyMesh(std::vector<UIVertex>& vertices) override {
    if (isActiveAndEnabled()) Apply(vertices);
  }
  bool ModifiesMesh() const override { return isActiveAndEnabled(); }

 protected:
  virtual void Apply(std::vector<UIVertex>& vertices) = 0;
};

// Raises each vertex by the curve at its distance from the rectangle's left edge, times
// curveMultiplier. The curve's last key follows the rectangle's width.
class CurvedText : public UIMeshModifier {
 public:
  engine::AnimationCurve curveForText{engine::Keyframe(0, 0), engine::Keyframe(1, 10)};
  float curveMultiplier = 1;

  void ApplyCurve(std::vector<UIVertex>& vertices);
  void OnEnable() override { FitCurveToWidth(); }

 protected:
  void Apply(std::vector<UIVertex>& vertices) override { ApplyCurve(vertices); }

 private:
  void FitCurveToWidth();
  float Width() const;
};

// Shows the first progress x letters and makes the rest fully transparent.
class MaskTextByProgress : public UIMeshModifier {
 public:
  float progress = 1;

  float Progress() const { return progress; }
  // Kept within 0..1; a change has the graphic rebuild its mesh.
  void SetProgress(float value);
  void ApplyTextMask(std::vector<UIVertex>& vertices) const;

 protected:
  void Apply(std::vector<UIVertex>& vertices) override { ApplyTextMask(vertices); }
};

// Turns every letter by `rotation` (Euler angles, degrees) about the centre of its box.
class RotateTextLetters : public UIMeshModifier {
 public:
  engine::Vector3 rotation{0, 0, 90};

 protected:
  void Apply(std::vector<UIVertex>& vertices) override;
};

}  // namespace wx
