/*
 * Lays material copies over renderers by editing their shared material lists, and takes them off
 * again by pointer, so that the renderers' own materials keep their order. The creature controller
 * holds one prepared instance and puts a fresh copy of it on the creature at each add; updates and
 * removal then work on that copy. The mesh controller puts a single instance on all the renderers
 * it has collected. Both take their colour from the transition widget beside them. The adjustors
 * work apart from this: they fetch a material in Start and write a height into it once their
 * reference point moves.
 */
#include "presentation/creature_material_overlays.h"

#include <algorithm>

#include "duel/creature.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/world.h"
#include "presentation/creature_body_parts.h"
#include "transitions/color_displayer.h"
#include "transitions/look_transitions.h"
#include "transitions/transition_manager.h"
#include "transitions/value_transition_manager.h"

namespace wx {

namespace {
// The overlay gets its own material, so colours and floats written to it later do not reach the
// source material.
engine::Material* CopyOf(engine::World& world, const engine::Material& material) {
  return world.resources().Create<engine::Material>(material);
}

// Works on its own copy of the list. It drops each entry equal to the pointer, and a material that
// is not in the list leaves the list as it was.
std::vector<engine::Material*> Without(std::vector<engine::Material*> materials, const engine::Material* material) {
  std::erase(materials, material);
  return materials;
}
}  // namespace

engine::Color ShownWidgetColor(const engine::GameObject& object) {
  // A displayer with nothing to show on (the one a widget adds for itself) shows no colour.
  auto* displayer = object.GetComponent<ColorDisplayer>();
  // A displayer of another class gives null here and its colour is used as it is; only a generic
  // one of type Unkown falls through to the widget.
  const auto* generic = dynamic_cast<const GenericColorDisplayer*>(displayer);
  if (displayer && (!generic || generic->MyColorType() != GenericColorDisplayer::ColorType::Unkown))
    return displayer->Color();
  // The blend is not clamped: alpha 0 to 1 gives 0.25 at progress 0.25, but 1.2 at progress 1.2,
  // so an overshooting transition shows its overshoot.
  if (auto* widget = object.GetComponent<ColorTransitionWidget>())
    return engine::Color::LerpUnclamped(widget->colorOut, widget->colorIn, widget->lastUpdateProgress);
  return engine::Color::white;
}

void SetOverlayColor(engine::Material& material, bool byPropertyName, const std::string& propertyName,
                     engine::Color color) {
  if (byPropertyName)
    material.SetColor(propertyName, color);
  else
    material.SetColor(color);
}

// Added material on the creature.

void CreatureAddedMaterialController::Awake() {
  if (!isSpecficBlendMode) return;
  // Read before the first SetBlendMode, because the Default mode writes this value back into the
  // instance.
  defaultBlendModeValue = targetMaterial ? targetMaterial->GetFloat(engine::Material::kBlend) : 0;
  SetBlendMode(blendMode);
}

// Gives null without a target material, so callers check the result. While an instance exists,
// setting another targetMaterial does not replace it.
engine::Material* CreatureAddedMaterialController::MaterialAddingInstance() {
  if (!materialAddingInstance_ && targetMaterial) materialAddingInstance_ = CopyOf(world(), *targetMaterial);
  return materialAddingInstance_.get();
}

engine::Renderer* CreatureAddedMaterialController::CreatureRenderer() const {
  return creature_ ? creature_->gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>() : nullptr;
}

void CreatureAddedMaterialController::SetBlendMode(BlendModeTypes mode) {
  if (engine::Material* instance = MaterialAddingInstance()) {
    // Default keeps this value; the two other modes replace it with the engine's own blend number.
    float value = defaultBlendModeValue;
    if (mode == BlendModeTypes::Additive) value = static_cast<float>(engine::Material::BlendMode::Additive);
    if (mode == BlendModeTypes::Multiply) value = static_cast<float>(engine::Material::BlendMode::Multiply);
    instance->SetFloat(engine::Material::kBlend, value);
  }
  if (auto* widget = GetComponent<ColorTransitionWidget>()) {
    // Multiplying by white or adding black changes nothing, so the overlay is invisible at the out
    // end of its transition. Default gets black, like Additive.
    const float v = mode == BlendModeTypes::Multiply ? 1.0f : 0.0f;
    widget->SetColorOut({v, v, v, 1});
  }
}

void CreatureAddedMaterialController::SetCreature(Creature* creature) {
  // Setting the same creature again leaves the colour, blend mode and transition untouched.
  if (creature_ == creature) return;
  creature_ = creature;
  if (!creature) return;
  engine::Renderer* renderer = CreatureRenderer();
  const engine::Material* shared = renderer ? renderer->sharedMaterial() : nullptr;
  const engine::Color color = shared ? shared->GetColor(engine::Material::kBaseColor) : engine::Color::white;
  // This comes before the colour steps below, since SetBlendMode sets the widget's out colour,
  // which is then copied into the instance.
  if (isSpecficBlendMode && isAutoBlendModeByCreatureColorValue) {
    float h = 0, s = 0, v = 0;
    engine::Color::RGBToHSV(color, h, s, v);
    // The value in HSV is the largest channel: (0.2, 0.6, 0.3) has 0.6 and is multiplied, while
    // (0.5, 0.1, 0.1) has exactly 0.5 and is added.
    blendMode = v > 0.5f ? BlendModeTypes::Multiply : BlendModeTypes::Additive;
    SetBlendMode(blendMode);
  }
  engine::Material* instance = MaterialAddingInstance();
  // This goes to the prepared instance and reaches the creature with the next add; an overlay
  // already on it is a separate copy.
  if (setMaterialColorByCreatureColor && instance) instance->SetColor(engine::Material::kBaseColor, color);
  auto* widget = GetComponent<ColorTransitionWidget>();
  // The next copy thus starts in the out colour and does not flash in another one before the first
  // update.
  if (changeColorByPropertyName && widget && instance) instance->SetColor(materialPropertyName, widget->colorOut);
  if (widget)
    if (auto* manager = widget->gameObject()->GetComponent<TransitionManager>()) manager->TransitionOut(true);
}

void CreatureAddedMaterialController::AddMaterialToCreature() {
  if (MaterialLastAdded()) RemoveMaterialFromCreature();
  engine::Renderer* renderer = CreatureRenderer();
  engine::Material* instance = MaterialAddingInstance();
  if (!renderer || !instance) return;
  std::vector<engine::Material*> materials = renderer->sharedMaterials();
  // A second copy, so that the colour and float updates on the overlay leave the prepared instance
  // as it was for the next add.
  engine::Material* copy = CopyOf(world(), *instance);
  if (specificIndex) {
    // The clamp keeps the iterator within the list: with two materials, index 1 goes between them,
    // 5 becomes 2 and goes to the end, and -2 becomes 0 and goes to the front.
    const auto at = static_cast<std::ptrdiff_t>(std::clamp(materialAddIndex, 0, static_cast<int>(materials.size())));
    materials.insert(materials.begin() + at, copy);
  } else {
    materials.push_back(copy);
  }
  SetMaterialLastAdded(copy);
  renderer->SetSharedMaterials(materials);
}

void CreatureAddedMaterialController::RemoveMaterialFromCreature() {
  engine::Material* added = MaterialLastAdded();
  engine::Renderer* renderer = CreatureRenderer();
  // Without a renderer the record of the added material is kept, so a later call can still take it
  // off.
  if (!added || !renderer) return;
  renderer->SetSharedMaterials(Without(renderer->sharedMaterials(), added));
  SetMaterialLastAdded(nullptr);
}

void CreatureAddedMaterialController::UpdateMaterialColor() {
  engine::Material* added = MaterialLastAdded();
  // Without the widget the overlay keeps the colour it was added with, even if a displayer is
  // present.
  if (!added || !GetComponent<ColorTransitionWidget>()) return;
  SetOverlayColor(*added, changeColorByPropertyName, materialPropertyName, ShownWidgetColor(*gameObject()));
}

void CreatureAddedMaterialController::UpdateMaterialProperty() {
  engine::Material* added = MaterialLastAdded();
  auto* manager = GetComponent<ValueTransitionManager>();
  if (!added || !changePropertyByName || !manager) return;
  // The curve turns the transition's progress into the float: with the default keys, progress 0
  // writes 0 and progress 1 writes 1.
  added->SetFloat(propertyName, propertyValueByTime.Evaluate(manager->ProgressValue()));
}

void CreatureAddedMaterialController::Update() {
  if (!MaterialLastAdded()) return;
  UpdateMaterialColor();
  UpdateMaterialProperty();
}

// Added material on a body.

void MeshRenderersMaterialAddController::UpdateTargetRenderers() {
  // Without a root the list stays as it is, so renderers put into it by other means are kept.
  if (!targetRoot) return;
  targetRenderersList.clear();
  engine::GameObject* from = targetRoot->gameObject();
  if (onlyGetMeshFromBody) {
    if (auto* body = from->GetComponentInChildren<CreatureBodyParts>()) {
      from = body->gameObject();
    } else {
      engine::Log::Warning("target's Body not found,still get meshes from root's all childrens", this);
    }
  }
  // The mesh renderer on this very object is left out, so the overlay is not laid on the
  // controller's own mesh.
  for (engine::MeshRenderer* renderer : from->GetComponentsInChildren<engine::MeshRenderer>())
    if (renderer != GetComponent<engine::MeshRenderer>()) targetRenderersList.emplace_back(renderer);
}

void MeshRenderersMaterialAddController::AddMaterialToTargets() {
  // A second add must not leave the first instance on the renderers for ever.
  if (materialInstance) RemoveMaterialFromTargets();
  // Must follow the removal, which walks the list used by the previous add. Collecting first could
  // drop renderers that still carry the old instance.
  UpdateTargetRenderers();
  materialsAdded.clear();
  if (targetRenderersList.empty() || !Material) return;
  materialInstance = CopyOf(world(), *Material);
  for (const auto& renderer : targetRenderersList) {
    if (!renderer) continue;
    std::vector<engine::Material*> materials = renderer->sharedMaterials();
    materials.push_back(materialInstance.get());
    renderer->SetSharedMaterials(materials);
    // One entry for each renderer, all pointing to the same instance: three renderers give three
    // equal entries.
    materialsAdded.push_back(materialInstance);
  }
}

void MeshRenderersMaterialAddController::RemoveMaterialFromTargets() {
  for (const auto& renderer : targetRenderersList) {
    if (!renderer) continue;
    renderer->SetSharedMaterials(Without(renderer->sharedMaterials(), materialInstance.get()));
    // Erases a single entry for each renderer, the counterpart of the one pushed when the material
    // was added.
    const auto entry = std::find(materialsAdded.begin(), materialsAdded.end(), materialInstance);
    if (entry != materialsAdded.end()) materialsAdded.erase(entry);
  }
}

void MeshRenderersMaterialAddController::UpdateMaterialColor() {
  if (materialsAdded.empty() || !GetComponent<ColorTransitionWidget>()) return;
  // Worked out once for the whole pass, as the entries share one colour.
  const engine::Color color = ShownWidgetColor(*gameObject());
  for (const auto& material : materialsAdded)
    if (material) SetOverlayColor(*material, changeColorByPropertyName, materialPropertyName, color);
}

// Height into a material.

void MaterialAdjustor::Start() {
  SetMaterialInstance();
  // Until the reference point moves, the parameter holds the offset alone, without the height.
  if (runTimeMaterial) runTimeMaterial->SetFloat(parameterName, originCenterY);
}

void MaterialAdjustor::Update() {
  const engine::Vector3 at = ReferenceTransform()->position();
  // Once the point has moved the height is written every frame.
  if (hasLastPosition_ && at != lastPosition_) moved_ = true;
  lastPosition_ = at;
  // The first frame only records the position. Without this flag, a point that starts away from
  // the initial lastPosition_ would count as moved.
  hasLastPosition_ = true;
  if (autoUpdateValueByHeight && runTimeMaterial && moved_) UpdateMaterialSetting();
}

void MaterialAdjustor::UpdateMaterialSetting() {
  // The offset is added to the world height: a point at 2.5 with originCenterY 0.5 writes 3.
  if (runTimeMaterial) runTimeMaterial->SetFloat(parameterName, ReferenceTransform()->position().y + originCenterY);
}

void MaterialAdjustor::TakeOwnMaterial(engine::Renderer* renderer) {
  // With no renderer or no material on it, runTimeMaterial is not set here, and the height writes
  // check for that.
  if (renderer && renderer->sharedMaterial()) runTimeMaterial = renderer->material();
}

void MeshRenderMaterialAdjustor::SetMaterialInstance() { TakeOwnMaterial(GetComponent<engine::MeshRenderer>()); }

void ParticleRenderMaterialAdjustor::SetMaterialInstance() {
  TakeOwnMaterial(GetComponent<engine::ParticleSystemRenderer>());
}

}  // namespace wx
