/*
 * Repaints a body through its renderer's shared material and brings back the look recorded in
 * Start. PaintMaterial, Paint and Recover act at once, while the changes by name run as a
 * transition through the manager and displayer on the same object.
 */
#include "presentation/creature_paintable_body.h"

#include <string>

#include "transitions/color_displayer.h"
#include "transitions/look_transitions.h"

namespace wx {

ColorTransitionManager* CreaturePaintableBody::Manager() const { return GetComponent<ColorTransitionManager>(); }

GenericColorDisplayer* CreaturePaintableBody::Displayer() const { return GetComponent<GenericColorDisplayer>(); }

void CreaturePaintableBody::Start() {
  engine::Renderer* renderer = Renderer();
  OriginMaterial = renderer ? renderer->sharedMaterial() : nullptr;
  // The colour is kept apart from the material, because painting writes into that same material
  // and would overwrite it.
  if (OriginMaterial) OriginColor = OriginMaterial->color();
}

void CreaturePaintableBody::PaintMaterial(engine::Material* material) {
  if (engine::Renderer* renderer = Renderer()) renderer->SetSharedMaterial(material);
}

void CreaturePaintableBody::Paint(std::string_view name, engine::Color color) {
  engine::Renderer* renderer = Renderer();
  if (engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr) material->SetColor(name, color);
}

void CreaturePaintableBody::Recover() {
  engine::Renderer* renderer = Renderer();
  if (!renderer || !OriginMaterial) return;
  // The material goes back before its colour, and is set only if another one was painted on.
  if (renderer->sharedMaterial() != OriginMaterial.get()) renderer->SetSharedMaterial(OriginMaterial.get());
  OriginMaterial->SetColor(OriginColor);
}

void CreaturePaintableBody::ChangeMaterialColorByName(std::string_view name, engine::Color color) {
  ColorTransitionManager* manager = Manager();
  GenericColorDisplayer* displayer = Displayer();
  engine::Renderer* renderer = Renderer();
  engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr;
  // Checked before anything is written, so a missing part leaves the displayer and manager as they
  // were.
  if (!manager || !displayer || !material) return;
  displayer->materialPropertyName = std::string(name);
  // From the property's own colour, so that a recovery goes back to it.
  manager->colorOut = material->HasColor(name) ? material->GetColor(name) : material->color();
  manager->colorIn = color;
  manager->TransitionIn();
}

void CreaturePaintableBody::RecoverColorChangeByName(std::string_view name) {
  ColorTransitionManager* manager = Manager();
  GenericColorDisplayer* displayer = Displayer();
  if (!manager || !displayer) return;
  displayer->materialPropertyName = std::string(name);
  // Runs back to the colorOut stored by ChangeMaterialColorByName, so that call has to come first.
  manager->TransitionOut();
}

}  // namespace wx
