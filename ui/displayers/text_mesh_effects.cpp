/*
 * Edits the vertex list in place during a mesh rebuild: the curve shifts heights, the mask clears
 * colours and the rotation moves each letter's six vertices. The curve is fitted to the rectangle
 * on enable and again before each use, while a new mask progress only marks the graphic dirty and
 * takes effect when its mesh is rebuilt.
 */
#include "ui/displayers/text_mesh_effects.h"

#include <algorithm>
#include <cstddef>

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace wx {
namespace {

engine::RectTransform* RectOf(const engine::Component& component) {
  return dynamic_cast<engine::RectTransform*>(component.transform());
}

}  // namespace

float CurvedText::Width() const {
  engine::RectTransform* rect = RectOf(*this);
  return rect ? rect->rect().width : 0;
}

void CurvedText::FitCurveToWidth() {
  const int last = curveForText.length() - 1;
  if (last < 0) return;
  const float width = Width();
  engine::Keyframe key = curveForText.keys()[static_cast<std::size_t>(last)];
  // A rectangle without a width leaves the key alone, since moving it to 0 would collapse the
  // curve's range.
  if (key.time == width || width <= 0) return;
  key.time = width;
  curveForText.MoveKey(last, key);
}

void CurvedText::ApplyCurve(std::vector<UIVertex>& vertices) {
  FitCurveToWidth();  // follows a resized rectangle at the next rebuild
  engine::RectTransform* rect = RectOf(*this);
  const float width = rect ? rect->rect().width : 0;
  const float pivotX = rect ? rect->pivot().x : 0;
  for (UIVertex& vertex : vertices)
    vertex.position.y += curveForText.Evaluate(vertex.position.x + width * pivotX) * curveMultiplier;
}

void MaskTextByProgress::SetProgress(float value) {
  value = engine::Mathf::Clamp01(value);
  if (value == progress) return;
  progress = value;
  if (auto* graphic = GetComponent<engine::Graphic>()) graphic->SetVerticesDirty();
}

void MaskTextByProgress::ApplyTextMask(std::vector<UIVertex>& vertices) const {
  const std::size_t letters = vertices.size() / kVerticesPerLetter;
  // Rounds down, so a letter appears only once progress fully covers it: 0.25 of 10 letters shows
  // 2, and clearing starts at vertex 12.
  const auto shown = static_cast<std::size_t>(progress * static_cast<float>(letters));
  for (std::size_t i = shown * kVerticesPerLetter; i < vertices.size(); ++i)
    vertices[i].color = engine::Color(0, 0, 0, 0);
}

void RotateTextLetters::Apply(std::vector<UIVertex>& vertices) {
  const engine::Quaternion turn = engine::Quaternion::Euler(rotation.x, rotation.y, rotation.z);
  const std::size_t letters = vertices.size() / kVerticesPerLetter;
  for (std::size_t letter = 0; letter < letters; ++letter) {
    UIVertex* quad = vertices.data() + letter * kVerticesPerLetter;
    engine::Vector3 low = quad[0].position;
    engine::Vector3 high = quad[0].position;
    for (int i = 1; i < kVerticesPerLetter; ++i) {
      const engine::Vector3 p = quad[i].position;
      low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    // Taken from the box before any vertex moves, so all six turn about one point. A box from (0,
    // 0) to (10, 20) turns about (5, 10).
    const engine::Vector3 centre = (low + high) * 0.5f;
    for (int i = 0; i < kVerticesPerLetter; ++i) quad[i].position = centre + turn * (quad[i].position - centre);
  }
}

}  // namespace wx
