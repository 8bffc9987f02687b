/*
 * Finds which component of an object carries its colour and reads or writes the colour through it.
 * Choose runs before each read and write and keeps both the kind and the component; the switches
 * then cast the untyped target by that kind, so the two must be changed together. Vertex colours
 * take a detour through a private copy of the mesh. The multi displayer has no target of its own
 * and passes its calls on to other displayers.
 */
#include "transitions/color_displayer.h"

#include <algorithm>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/resources.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"

namespace wx {
namespace {

using ColorType = GenericColorDisplayer::ColorType;

std::string_view PropertyOf(const std::string& name) { return name.empty() ? engine::Material::kMainColor : name; }

}  // namespace

// An empty or unreadable text is logged and leaves the shown colour as it was; a parsed one goes
// through the virtual Display, so the concrete displayer decides where it lands.
void ColorDisplayer::DisplayHtmlColor(std::string_view htmlString) {
  engine::Color color;
  if (htmlString.empty() || !engine::ColorUtility::TryParseHtmlString(htmlString, color)) {
    engine::Log::Info(std::string("DisplayHtmlColor failed to parse: ") + std::string(htmlString), this);
    return;
  }
  Display(color);
}

// The first match wins, so the order of the tests is the rule: an object with both a sprite
// renderer and a light counts as a sprite. An interface text is reported as GraphicColor;
// UiTextColor is not returned here.
ColorType GenericColorDisplayer::MyColorType() const {
  if (GetComponent<engine::Graphic>()) return ColorType::GraphicColor;
  if (GetComponent<engine::SpriteRenderer>()) return ColorType::SpriteColor;
  if (GetComponent<engine::TextMesh>()) return ColorType::TextMeshColor;
  if (auto* renderer = GetComponent<engine::Renderer>()) {
    engine::Material* material = renderer->sharedMaterial();
    // A renderer without a material, or whose material lacks the named property, does not end the
    // search: with a mesh filter beside it the object falls through to vertex colours. An empty
    // name accepts whatever material is there.
    if (material && (materialPropertyName.empty() || material->HasColor(materialPropertyName)))
      return ColorType::RendererMaterialColor;
  }
  if (GetComponent<engine::MeshFilter>()) return ColorType::MeshVertexColor;
  if (GetComponent<engine::Light>()) return ColorType::LightColor;
  if (GetComponent<engine::ParticleSystem>()) return ColorType::ParticleSystemStartColor;
  if (GetComponent<engine::LensFlare>()) return ColorType::LensFlareColor;
  if (GetComponent<engine::Camera>()) return ColorType::CameraBackgroundColor;
  return ColorType::Unkown;
}

// Keeps the earlier choice while it has a kind and target_ still tests true, and otherwise
// searches again. A component of higher preference added later goes unnoticed as long as the kept
// target holds.
bool GenericColorDisplayer::Choose() {
  if (chosen_ != ColorType::Unkown && target_) return true;
  chosen_ = MyColorType();
  switch (chosen_) {
    case ColorType::GraphicColor:
    case ColorType::UiTextColor:
      target_ = GetComponent<engine::Graphic>();
      break;
    case ColorType::SpriteColor:
      target_ = GetComponent<engine::SpriteRenderer>();
      break;
    case ColorType::TextMeshColor:
      target_ = GetComponent<engine::TextMesh>();
      break;
    case ColorType::RendererMaterialColor:
      target_ = GetComponent<engine::Renderer>();
      break;
    case ColorType::MeshVertexColor:
      target_ = GetComponent<engine::MeshFilter>();
      break;
    case ColorType::LightColor:
      target_ = GetComponent<engine::Light>();
      break;
    case ColorType::ParticleSystemStartColor:
      target_ = GetComponent<engine::ParticleSystem>();
      break;
    case ColorType::LensFlareColor:
      target_ = GetComponent<engine::LensFlare>();
      break;
    case ColorType::CameraBackgroundColor:
      target_ = GetComponent<engine::Camera>();
      break;
    case ColorType::Unkown:
      target_ = nullptr;
      break;
  }
  return chosen_ != ColorType::Unkown;
}

// Returns early while the filter still holds the copy made before, so repeated writes recolour one
// mesh instead of creating a new one each time. A filter without a mesh gets an empty one, which
// leaves meshInstance_ set in either case for the caller.
void GenericColorDisplayer::MakeMeshInstance(engine::MeshFilter& filter) {
  const engine::Mesh* shared = filter.mesh.get();
  if (meshInstance_ && shared == meshInstance_.get()) return;
  auto* copy = world().resources().Create<engine::Mesh>(shared ? shared->name() + " (Instance)" : "mesh (Instance)");
  if (shared) {
    copy->vertices = shared->vertices;
    copy->normals = shared->normals;
    copy->triangles = shared->triangles;
    copy->tangents = shared->tangents;
    copy->colors32 = shared->colors32;
    copy->uv = shared->uv;
    copy->uv2 = shared->uv2;
    // The bounds are worked out from the vertices, so this has to come after they are copied.
    copy->RecalculateBounds();
  }
  // Both references must name the copy: the filter so that it is the mesh in use, meshInstance_ so
  // that the test at the top recognises it next time.
  filter.mesh = copy;
  meshInstance_ = copy;
}

engine::Color GenericColorDisplayer::GetDisplayingColor() {
  if (!Choose()) return engine::Color(0, 0, 0, 0);
  engine::Object* target = target_.get();
  switch (chosen_) {
    case ColorType::GraphicColor:
    case ColorType::UiTextColor:
      return static_cast<engine::Graphic*>(target)->color();
    case ColorType::SpriteColor:
      return static_cast<engine::SpriteRenderer*>(target)->color();
    case ColorType::TextMeshColor:
      return static_cast<engine::TextMesh*>(target)->color();
    case ColorType::RendererMaterialColor: {
      auto* renderer = static_cast<engine::Renderer*>(target);
      // Chosen by the same flag as in Display, so that a read looks at the material a write would
      // change.
      engine::Material* material = tintSharedMaterial ? renderer->sharedMaterial() : renderer->material();
      // The material was there when the renderer was chosen but may have been taken off since; the
      // read then gives white and a write does nothing.
      return material ? material->GetColor(PropertyOf(materialPropertyName)) : engine::Color::white;
    }
    case ColorType::MeshVertexColor:
      // Reads opaque black until the first write has made the copy. After that the first vertex
      // can speak for the whole mesh, because Display fills all vertices with one colour.
      if (!meshInstance_ || meshInstance_->colors32.empty()) return engine::Color(0, 0, 0, 1);
      return meshInstance_->colors32.front();
    case ColorType::LightColor:
      return static_cast<engine::Light*>(target)->color();
    case ColorType::ParticleSystemStartColor:
      return static_cast<engine::ParticleSystem*>(target)->main.startColor;
    case ColorType::LensFlareColor:
      return static_cast<engine::LensFlare*>(target)->color();
    case ColorType::CameraBackgroundColor:
      return static_cast<engine::Camera*>(target)->backgroundColor();
    case ColorType::Unkown:
      break;
  }
  return engine::Color(0, 0, 0, 0);
}

void GenericColorDisplayer::Display(engine::Color color) {
  if (!Choose()) {
    engine::Log::WarningFormat(this, "Cannot find valid DisplayColor method on {0}!", gameObject());
    return;
  }
  engine::Object* target = target_.get();
  switch (chosen_) {
    case ColorType::GraphicColor:
    case ColorType::UiTextColor:
      static_cast<engine::Graphic*>(target)->SetColor(color);
      break;
    case ColorType::SpriteColor:
      static_cast<engine::SpriteRenderer*>(target)->SetColor(color);
      break;
    case ColorType::TextMeshColor:
      static_cast<engine::TextMesh*>(target)->SetColor(color);
      break;
    case ColorType::RendererMaterialColor: {
      auto* renderer = static_cast<engine::Renderer*>(target);
      engine::Material* material = tintSharedMaterial ? renderer->sharedMaterial() : renderer->material();
      if (material) material->SetColor(PropertyOf(materialPropertyName), color);
      break;
    }
    case ColorType::MeshVertexColor: {
      auto* filter = static_cast<engine::MeshFilter*>(target);
      // A mesh put on the filter since is copied in its turn.
      MakeMeshInstance(*filter);
      std::vector<engine::Color32>& colors = meshInstance_->colors32;
      // The colour list may be empty or of another length than the vertices: 24 vertices without
      // colours get 24 entries here, so that the fill below reaches each vertex.
      if (colors.size() != meshInstance_->vertices.size()) colors.resize(meshInstance_->vertices.size());
      // The conversion to 8 bits happens once, before the fill: a channel of 0.5 gives 127.5 and
      // is stored as 128.
      std::fill(colors.begin(), colors.end(), engine::Color32(color));
      break;
    }
    case ColorType::LightColor:
      static_cast<engine::Light*>(target)->SetColor(color);
      break;
    case ColorType::ParticleSystemStartColor:
      static_cast<engine::ParticleSystem*>(target)->main.startColor = color;
      break;
    case ColorType::LensFlareColor:
      static_cast<engine::LensFlare*>(target)->SetColor(color);
      break;
    case ColorType::CameraBackgroundColor:
      static_cast<engine::Camera*>(target)->SetBackgroundColor(color);
      break;
    case ColorType::Unkown:
      break;
  }
}

engine::Color MultiColorDisplayer::GetDisplayingColor() {
  // Empty slots are passed over, so with a null first entry the second one supplies the colour.
  for (const auto& displayer : colorDisplayers)
    if (displayer) return displayer->Color();
  return engine::Color::white;
}

// Each displayer applies the colour by its own rules; a generic one that finds nothing to colour
// logs its warning and the rest of the list is still written.
void MultiColorDisplayer::Display(engine::Color color) {
  for (const auto& displayer : colorDisplayers)
    if (displayer) displayer->SetColor(color);
}

}  // namespace wx
