/*
 * Turns a transition's progress into something visible or audible to the scene: an alpha, a
 * colour, a light's intensity, a material property or a float event. An update mostly blends from
 * an out value at progress 0 to an in value at 1 and writes the result to a component of the same
 * object, doing nothing when that component is missing. The save methods go the other way and copy
 * the current look into one of the two ends. Several setters also re-run the update at the last
 * progress, so an edited end shows without a new move.
 */
#include "transitions/look_transitions.h"

#include <algorithm>
#include <vector>

#include "engine/game_object.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "framework/numbers/number_behaviour.h"
#include "transitions/transition_values.h"

namespace wx {

namespace {

using transition_values::Clamp01;

// The blend is unclamped, so both callers clamp the progress first; a p of 1.1 would otherwise
// give a colour beyond the in end.
engine::Color Between(engine::Color out, engine::Color in, float p) { return engine::Color::LerpUnclamped(out, in, p); }

// The search runs only while the caller's reference is empty; a found displayer is kept in it for
// the next updates.
ColorDisplayer* Found(engine::Ref<ColorDisplayer>& kept, engine::Component& self) {
  if (!kept) kept = transition_values::ColorDisplayerOf(self);
  return kept.get();
}

// The renderer's material to change: its own copy, or the asset when asked.
engine::Material* MaterialOf(engine::Component& self, bool shared) {
  engine::Renderer* renderer = self.GetComponent<engine::Renderer>();
  if (!renderer) return nullptr;
  return shared ? renderer->sharedMaterial() : renderer->material();
}

}  // namespace

// --- Managers ------------------------------------------------------------------------------------

void CanvasGroupAlphaTransitionManager::OnProgressValueUpdated(float progress) {
  if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetAlpha(progress);
}

void CanvasGroupAlphaTransitionManager::DoTransitionIn(bool instant, StateTypes prevStateType) {
  // The zero is written before the base class starts the move, so whatever the base writes comes
  // later and wins. From a state other than Out the alpha is left alone here, and a half-faded
  // group does not jump to 0.
  if (prevStateType == StateTypes::Out)
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetAlpha(0);
  ValueTransitionManager::DoTransitionIn(instant, prevStateType);
}

void ColorTransitionManager::OnProgressValueUpdated(float progress) {
  if (ColorDisplayer* displayer = Found(displayer_, *this))
    displayer->Display(Between(colorOut, colorIn, Clamp01(progress)));
}

// Only the two curves change; the colours keep their values.
void ColorTransitionManager::Reset() {
  easeIn = EaseType::linear;
  easeOut = EaseType::linear;
}

namespace {

// Sets the light's intensity and, when asked, switches it on exactly while it is above 0.
void Shine(engine::Component& self, float intensity, bool autoEnable) {
  auto* light = self.GetComponent<engine::Light>();
  if (!light) return;
  // The intensity is not clamped here. With ends 0 and 1, a progress of -0.1 passes -0.1 on, and
  // autoEnable then switches the light off.
  light->SetIntensity(intensity);
  if (autoEnable) light->SetEnabled(intensity > 0);
}

// Gives 0 when there is no light, which a caller can't tell from a light at 0.
float CurrentIntensity(const engine::Component& self) {
  const auto* light = self.GetComponent<engine::Light>();
  return light ? light->intensity() : 0.f;
}

}  // namespace

std::vector<engine::Ref<engine::Object>> LightTransitionManager::GetTransitionModifiedObjects() {
  // The second entry is a null reference on an object without a light.
  return {engine::Ref<engine::Object>(this), engine::Ref<engine::Object>(GetComponent<engine::Light>())};
}

void LightTransitionManager::SetAsInState() { inIntensity = CurrentIntensity(*this); }

void LightTransitionManager::SetAsOutState() { outIntensity = CurrentIntensity(*this); }

void LightTransitionManager::OnProgressValueUpdated(float progress) {
  // The progress may overshoot: from 1 to 3, a progress of 0.5 gives 2 and 1.25 gives 3.5.
  Shine(*this, outIntensity + (inIntensity - outIntensity) * progress, autoEnableLight);
}

// --- Widgets -------------------------------------------------------------------------------------

void LightTransitionWidget::Store(float& end, float intensity) {
  // Raised to 0 before the comparison, so storing -2 in an end that is already 0 counts as no
  // change and triggers no update.
  intensity = std::max(intensity, 0.f);
  if (end == intensity) return;
  end = intensity;
  UpdateTransitionByLastProgress();
}

void LightTransitionWidget::SetInIntensity(float intensity) { Store(inIntensity, intensity); }

void LightTransitionWidget::SetOutIntensity(float intensity) { Store(outIntensity, intensity); }

void LightTransitionWidget::UpdateTransitionProgress(float progress) {
  Shine(*this, outIntensity + (inIntensity - outIntensity) * progress, autoEnableLight);
}

void LightTransitionWidget::SaveStateProperties(bool isIn) {
  // The light is tested first because CurrentIntensity would report a missing one as 0 and
  // overwrite the end. Going through Store keeps the end at 0 or more.
  if (GetComponent<engine::Light>()) Store(isIn ? inIntensity : outIntensity, CurrentIntensity(*this));
}

void CanvasGroupAlphaTransitionWidget::SetAlphaIn(float alpha) {
  // Clamped before the comparison, so 1.7 on an alphaIn of 1 returns early.
  alpha = Clamp01(alpha);
  if (alpha == alphaIn) return;
  alphaIn = alpha;
  UpdateTransitionByLastProgress();
}

void CanvasGroupAlphaTransitionWidget::SetAlphaOut(float alpha) {
  alpha = Clamp01(alpha);
  if (alpha == alphaOut) return;
  alphaOut = alpha;
  UpdateTransitionByLastProgress();
}

void CanvasGroupAlphaTransitionWidget::UpdateTransitionProgress(float progress) {
  // From 0.2 to 1, a progress of 0.5 gives 0.6.
  if (auto* group = GetComponent<engine::CanvasGroup>())
    group->SetAlpha(alphaOut + (alphaIn - alphaOut) * Clamp01(progress));
}

void CanvasGroupAlphaTransitionWidget::SaveStateProperties(bool isIn) {
  // Writes the field directly instead of through the setters, so no update runs.
  if (auto* group = GetComponent<engine::CanvasGroup>()) (isIn ? alphaIn : alphaOut) = group->alpha();
}

ColorDisplayer* ColorTransitionWidget::Displayer() { return Found(displayer_, *this); }

void ColorTransitionWidget::SetColorIn(engine::Color color) {
  // The update depends on Store reporting a real change.
  if (transition_values::Store(colorIn, color)) UpdateTransitionByLastProgress();
}

void ColorTransitionWidget::SetColorOut(engine::Color color) {
  if (transition_values::Store(colorOut, color)) UpdateTransitionByLastProgress();
}

void ColorTransitionWidget::UpdateTransitionProgress(float progress) {
  if (ColorDisplayer* displayer = Displayer()) displayer->Display(Between(colorOut, colorIn, Clamp01(progress)));
}

void ColorTransitionWidget::SaveStateProperties(bool isIn) {
  // Assigned directly, so even a difference too small for the setters is kept.
  if (ColorDisplayer* displayer = Displayer()) (isIn ? colorIn : colorOut) = displayer->GetDisplayingColor();
}

ColorDisplayer* ColorGradientTransitionWidget::Displayer() { return Found(displayer_, *this); }

void ColorGradientTransitionWidget::UpdateTransitionProgress(float progress) {
  if (ColorDisplayer* displayer = Displayer()) displayer->Display(gradient.Evaluate(progress));
}

// Replaces the keys at one time and keeps the others: with keys at 0, 0.5 and 1, a time of 1
// leaves the first two. It changes the gradient only; the new colour appears at the next progress
// update.
void ColorGradientTransitionWidget::SetColorAt(engine::Color color, float time) {
  std::vector<engine::GradientColorKey> colors = gradient.colorKeys();
  // The exact comparison works because the callers pass only 0 or 1; a key at 0.999 stays.
  std::erase_if(colors, [time](const engine::GradientColorKey& key) { return key.time == time; });
  // Colour and alpha live in separate key lists, so the colour key is made opaque and the real
  // alpha goes into its own key below.
  colors.emplace_back(engine::Color(color.r, color.g, color.b, 1), time);
  std::vector<engine::GradientAlphaKey> alphas = gradient.alphaKeys();
  std::erase_if(alphas, [time](const engine::GradientAlphaKey& key) { return key.time == time; });
  alphas.emplace_back(color.a, time);
  gradient.SetKeys(std::move(colors), std::move(alphas));
}

void ColorGradientTransitionWidget::SaveStateProperties(bool isIn) {
  if (ColorDisplayer* displayer = Displayer()) SetColorAt(displayer->GetDisplayingColor(), isIn ? 1.f : 0.f);
}

void FloatTransitionWidget::SetInValue(NumberBehaviour* number) {
  // The value is read once; later changes of the number are not followed.
  if (number) inValue = number->ValueAsFloat();
}

void FloatTransitionWidget::SetOutValue(NumberBehaviour* number) {
  if (number) outValue = number->ValueAsFloat();
}

void FloatTransitionWidget::UpdateTransitionProgress(float progress) {
  // Listeners get the unclamped blend: from 10 to 20, a progress of 1.1 sends 21.
  onValueUpdate.Invoke(outValue + (inValue - outValue) * progress);
}

void MaterialFloatTransitionWidget::UpdateTransitionProgress(float progress) {
  if (engine::Material* material = MaterialOf(*this, useSharedMaterial))
    material->SetFloat(propertyName, outValue + (inValue - outValue) * progress);
}

void MaterialFloatTransitionWidget::SaveStateProperties(bool isIn) {
  // The asset is read whatever useSharedMaterial says, and without a renderer both ends stay as
  // they are.
  if (engine::Material* material = MaterialOf(*this, true))
    (isIn ? inValue : outValue) = material->GetFloat(propertyName);
}

void MaterialVector2TransitionWidget::UpdateTransitionProgress(float progress) {
  engine::Material* material = MaterialOf(*this, false);
  if (!material) return;
  // Both components blend with the same progress; the default ends give (0.25, 0.25) at 0.25.
  const engine::Vector2 value = outValue + (inValue - outValue) * progress;
  if (operation == OperationTypes::SetTextureScale)
    material->SetTextureScale(propertyName, value);
  else
    material->SetTextureOffset(propertyName, value);
}

// Reads the property that the chosen operation writes, so operation and propertyName must be set
// before saving.
void MaterialVector2TransitionWidget::SaveStateProperties(bool isIn) {
  engine::Material* material = MaterialOf(*this, true);
  if (!material) return;
  (isIn ? inValue : outValue) = operation == OperationTypes::SetTextureScale ? material->GetTextureScale(propertyName)
                                                                             : material->GetTextureOffset(propertyName);
}

}  // namespace wx
