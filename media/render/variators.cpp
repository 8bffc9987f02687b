/*
 * Applies one of several alternative looks to an object. Variator chooses an index, fetches the
 * list from Variations() and calls Apply on the chosen entry with its own game object. Several
 * kinds then look up the variator of their kind on that object, because the targets are stored
 * there and not in the variation; without such a variator they do nothing. GetModifiedObjects
 * takes the same route to report what an Apply would touch, without changing it.
 */
#include "media/render/variators.h"

#include <cmath>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/world.h"

namespace wx {

// Covers destroyed objects as well as null, so a label can be made from a stale reference.
std::string NameOrNull(const engine::Object* object) { return engine::IsAlive(object) ? object->name() : "null"; }

std::string Variator::Variation::ButtonName() const {
  // The fallback is used only once the name has been cleared, as a new variation is called "A". It
  // can be empty too, which leaves just the mark or nothing.
  std::string shown = name.empty() ? GetEmptyNameFallback() : name;
  if (DisplayStyle() == DisplayStyles::Enabled) return "\u2611" + shown;
  if (DisplayStyle() == DisplayStyles::Disabled) return "\u2612" + shown;
  return shown;
}

// --- Variator ------------------------------------------------------------------------------------

void Variator::ApplyVariationAt(int index) {
  // The pointers lead into the variator's own vector and hold only until that vector changes, so
  // the list is fetched for each call and not kept.
  const std::vector<Variation*> all = Variations();
  if (index < 0 || static_cast<std::size_t>(index) >= all.size()) return;
  all[static_cast<std::size_t>(index)]->Apply(*gameObject());
}

// 2.9 applies index 2 and -0.5 applies index 0. Values too large for an int end at its limits,
// which the range check then ignores.
void Variator::ApplyVariationAt(float indexAsFloat) { ApplyVariationAt(engine::Mathf::ToIntSaturating(indexAsFloat)); }

void Variator::RandomVariation() {
  const auto count = static_cast<int>(Variations().size());
  // With no variations no random number is drawn, so the world's random sequence does not advance.
  if (count > 0) ApplyVariationAt(world().random().Range(0, count));
}

void Variator::RandomAllVariators() {
  for (Variator* variator : GetComponents<Variator>())
    if (!variator->ignoreRandomAll) variator->RandomVariation();
}

// The look is applied before the component is removed. Removal does not depend on applyOn, so a
// variator meant to draw again at later enables, or to be called later, needs destroyOnAwake off.
void Variator::Awake() {
  if (applyOn == ApplyTiming::WhenCreated) RandomVariation();
  if (destroyOnAwake) engine::Destroy(this);
}

void Variator::OnEnable() {
  if (applyOn == ApplyTiming::WhenEnabled) RandomVariation();
}

// --- The kinds -----------------------------------------------------------------------------------

void AnimationSampleVariation::Apply(engine::GameObject& target) {
  auto* variator = target.GetComponent<AnimationSampleVariator>();
  if (!clip || !variator || !variator->sampleTarget) return;
  // The normalized time is a share of the clip's length: 0.25 in a clip of 2 seconds samples it at
  // 0.5. It is not clamped here.
  clip->SampleAnimation(*variator->sampleTarget, clip->length * normalizedTime);
}

std::vector<engine::Object*> AnimationSampleVariation::GetModifiedObjects(engine::GameObject& target) {
  std::vector<engine::Object*> out;
  auto* variator = target.GetComponent<AnimationSampleVariator>();
  if (!variator || !variator->sampleTarget) return out;
  // A clip can pose any transform below the target, so all of them are reported, inactive ones
  // included.
  for (engine::Transform* at : variator->sampleTarget->GetComponentsInChildren<engine::Transform>(true))
    out.push_back(at);
  return out;
}

void ChildActivationVariation::Apply(engine::GameObject& /*target*/) {
  if (!child) {
    engine::Log::Warning("ChildActivationVariation.child is null!");
    return;
  }
  // Switches to the opposite of the present state, so applying twice brings the first state back.
  child->SetActive(!child->activeSelf());
}

std::vector<engine::Object*> ChildActivationVariation::GetModifiedObjects(engine::GameObject& /*target*/) {
  if (!child) return {};
  return {child.get()};
}

// A missing child is shown as disabled.
Variator::Variation::DisplayStyles ChildActivationVariation::DisplayStyle() const {
  return child && child->activeSelf() ? DisplayStyles::Enabled : DisplayStyles::Disabled;
}

void LocalTransformVariation::Apply(engine::GameObject& target) {
  auto* variator = target.GetComponent<LocalTransformVariator>();
  if (!variator) return;
  engine::Transform* moved = variator->Target();
  // Position and angles are set outright, so applying again gives the same pose and nothing adds
  // up.
  moved->SetLocalPosition(localPosition);
  moved->SetLocalEulerAngles(localEulerAngles);
}

std::vector<engine::Object*> LocalTransformVariation::GetModifiedObjects(engine::GameObject& target) {
  auto* variator = target.GetComponent<LocalTransformVariator>();
  if (!variator) return {};
  return {variator->Target()};
}

void MaterialVariation::Apply(engine::GameObject& target) {
  auto* variator = target.GetComponent<MaterialVariator>();
  if (!variator) return;
  // Each listed renderer gets the same material object, not a copy. An empty material is passed on
  // as null.
  for (const engine::Ref<engine::Renderer>& renderer : variator->renderers)
    if (renderer) renderer->SetSharedMaterial(material.get());
}

std::vector<engine::Object*> MaterialVariation::GetModifiedObjects(engine::GameObject& target) {
  std::vector<engine::Object*> out;
  if (auto* variator = target.GetComponent<MaterialVariator>())
    for (const engine::Ref<engine::Renderer>& renderer : variator->renderers)
      if (renderer) out.push_back(renderer.get());
  return out;
}

// Carries a choice over by position in the list. If the other variator has [Red, Blue, Green] and
// its first renderer shows Blue, the index is 1, and this variator's own variations[1] goes onto
// its renderers. That first renderer speaks for all of the other's renderers.
void MaterialVariator::MigrateFromOther() {
  MaterialVariator* other = nullptr;
  for (MaterialVariator* found : GetComponents<MaterialVariator>())
    if (found != this) {
      other = found;
      break;
    }
  if (!other) {
    engine::Log::WarningFormat(this, "{0} has no other MaterialVariator on it", gameObject()->name());
    return;
  }
  if (other->renderers.empty() || !other->renderers.front()) return;
  engine::Material* chosen = other->renderers.front()->sharedMaterial();
  int index = -1;
  for (std::size_t i = 0; i < other->variations.size(); ++i)
    if (other->variations[i].material.get() == chosen) {
      index = static_cast<int>(i);
      break;
    }
  // Nothing is changed when the shown material is none of the other's variations, or when this
  // list is too short to have that index.
  if (index < 0 || static_cast<std::size_t>(index) >= variations.size()) return;
  engine::Material* material = variations[static_cast<std::size_t>(index)].material.get();
  for (const engine::Ref<engine::Renderer>& renderer : renderers)
    if (renderer && renderer->sharedMaterial() != material) renderer->SetSharedMaterial(material);
}

void MeshVariation::Apply(engine::GameObject& target) {
  auto* variator = target.GetComponent<MeshVariator>();
  if (!variator) return;
  if (variator->targetMeshFilter) variator->targetMeshFilter->mesh = mesh;
  for (const engine::Ref<engine::MeshFilter>& filter : variator->bonusTargetMeshFilter)
    if (filter) filter->mesh = mesh;
  // The collider follows the visible mesh, so that collisions match the new shape.
  if (variator->targetMeshCollider) variator->targetMeshCollider->SetSharedMesh(mesh.get());
}

std::vector<engine::Object*> MeshVariation::GetModifiedObjects(engine::GameObject& target) {
  std::vector<engine::Object*> out;
  if (auto* variator = target.GetComponent<MeshVariator>()) {
    if (variator->targetMeshFilter) out.push_back(variator->targetMeshFilter.get());
    if (variator->targetMeshCollider) out.push_back(variator->targetMeshCollider.get());
  }
  return out;
}

float RotateRandomVariation::SteppedAngle(float drawn) const {
  // A step of 0 would divide by zero, and an infinite one would end in 0 times infinity, which is
  // not a number; the drawn angle is then used unrounded.
  if (angleStep == 0 || !std::isfinite(angleStep)) return drawn;
  // With a step of 15, 52 gives 3.47 steps, rounded to 3, so 45; 22.5 gives 1.5 steps, rounded to
  // 2, so 30. Rounding can carry an angle past the end of the drawn range.
  return static_cast<float>(engine::Mathf::RoundToInt(drawn / angleStep)) * angleStep;
}

void RotateRandomVariation::Apply(engine::GameObject& target) {
  const float angle = SteppedAngle(randomAngle.RandomValue());
  engine::Transform* turned = target.transform();
  // Rotate turns about the axis on top of the present rotation, so repeated calls add up. The
  // other method replaces the rotation and uses the axis as a factor for each Euler angle: (0, 1,
  // 0) with 45 gives (0, 45, 0).
  if (rotateMethod == RotateMethod::Rotate)
    turned->SetLocalRotation(turned->localRotation() * engine::Quaternion::AngleAxis(angle, axis));
  else
    turned->SetLocalEulerAngles(axis * angle);
}

std::vector<engine::Object*> RotateRandomVariation::GetModifiedObjects(engine::GameObject& target) {
  return {target.transform()};
}

void RotateVariation::Apply(engine::GameObject& target) {
  // Adds to the present rotation: with the default of 90 about y, four applications make a full
  // turn.
  if (auto* variator = target.GetComponent<RotateVariator>()) variator->Target()->Rotate(rotation);
}

std::vector<engine::Object*> RotateVariation::GetModifiedObjects(engine::GameObject& target) {
  auto* variator = target.GetComponent<RotateVariator>();
  if (!variator) return {};
  return {variator->Target()};
}

std::string RotateVariation::GetEmptyNameFallback() const {
  // The default rotation reads "(0.00, 90.00, 0.00)", so unnamed variations can be told apart by
  // their angles.
  return engine::Format("({0:F2}, {1:F2}, {2:F2})", rotation.x, rotation.y, rotation.z);
}

}  // namespace wx
