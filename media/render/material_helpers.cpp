/*
 * Drives material properties and renderer material lists from time, screen size and calls by game
 * code. The components are independent of each other. Two of them record the starting state so
 * they can return to it: the resolution lerp stores property values in Awake and writes them back
 * in OnDestroy, and the see-behind replacer stores material lists in Start and rebuilds from them
 * on a toggle. Bonus effects instead append a private material copy to a renderer, animate it in a
 * routine, then take out that one copy and destroy it.
 */
#include "media/render/material_helpers.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "framework/extensions/material_extension_methods.h"
#include "framework/numbers/screen_number_sync.h"
#include "transitions/tweener.h"

namespace wx {

using engine::Material;
using engine::Ref;
using engine::Renderer;
namespace mat = MaterialExtensionMethods;

// --- MaterialAgent -------------------------------------------------------------------------------

void MaterialAgent::SetActorByRendererSharedMaterial(Renderer* renderer) {
  SetActor(engine::IsAlive(renderer) ? renderer->sharedMaterial() : nullptr);
}

void MaterialAgent::SetActorByRendererInstanceMaterial(Renderer* renderer) {
  SetActor(engine::IsAlive(renderer) ? renderer->material() : nullptr);
}

void MaterialAgent::SetFloat(float value) {
  Material* actor = Actor().get();
  if (!actor) return;
  if (actor->HasFloat(propertyName))
    actor->SetFloat(propertyName, value);
  else
    engine::Log::WarningFormat(this, "{0} doesn't have property: {1}", actor->ToString(), propertyName);
}

void MaterialAgent::SetTextureScale(float x, float y) {
  if (Material* actor = Actor().get()) mat::SetTextureScaleFallbackToMain(actor, propertyName, {x, y});
}

// The scale is written as a pair, so the other axis is read first and passed through: with a scale
// of (2, 3), setting x to 5 writes (5, 3).
void MaterialAgent::SetTextureScaleX(float value) {
  if (Material* actor = Actor().get())
    SetTextureScale(value, mat::GetTextureScaleFallbackToMain(actor, propertyName).y);
}

void MaterialAgent::SetTextureScaleY(float value) {
  if (Material* actor = Actor().get())
    SetTextureScale(mat::GetTextureScaleFallbackToMain(actor, propertyName).x, value);
}

// --- MaterialPropertyAnimator --------------------------------------------------------------------

Material* MaterialPropertyAnimator::TargetMaterial() {
  auto* renderer = GetComponent<Renderer>();
  // The sign is checked here because the index is converted to an unsigned type for the range
  // check below.
  if (!renderer || materialIndex < 0) return nullptr;
  const std::vector<Material*> list = tweenSharedMaterial ? renderer->sharedMaterials() : renderer->materials();
  return static_cast<std::size_t>(materialIndex) < list.size() ? list[static_cast<std::size_t>(materialIndex)]
                                                               : nullptr;
}

void MaterialPropertyAnimator::Update() {
  Material* material = TargetMaterial();
  if (!material) return;
  // Both are scaled game time: since the scene was loaded, or since the start.
  const float t =
      ignoreTimeScale ? world().time().time() - world().scenes().activeSceneLoadTime() : world().time().time();
  material->SetFloat(propertyName, valueByTime.Evaluate(t));
}

// --- LerpMaterialsPropertyByResolution -----------------------------------------------------------

void LerpMaterialsPropertyByResolution::Awake() {
  // Each listed material gets one entry, with 0 for a missing one, so that an index means the same
  // material in both lists.
  defaultValues.clear();
  for (const Ref<Material>& material : materials)
    defaultValues.push_back(material ? material->GetFloat(propertyName) : 0);
}

void LerpMaterialsPropertyByResolution::Update() {
  // The longer side counts, so turning the screen between portrait and landscape changes nothing.
  const auto r = static_cast<float>(std::max(ScreenNumberSync::ScreenWidth(), ScreenNumberSync::ScreenHeight()));
  // Materials are written only when the size changes; lastResolution starts at -1, so the first
  // update gets through.
  if (r == lastResolution) return;
  lastResolution = r;
  float t = 0;
  // Equal start and end sizes would divide by zero; t then stays 0 and the stored values are
  // written. With 1920 and 1280, a screen of 1600 gives -320 / -640 = 0.5, and sizes beyond either
  // end are clamped.
  if (lerpEndResolution != lerpStartResolution)
    t = std::clamp((r - lerpStartResolution) / (lerpEndResolution - lerpStartResolution), 0.0f, 1.0f);
  for (std::size_t i = 0; i < materials.size(); ++i) {
    Material* material = materials[i].get();
    if (!material) continue;
    const float d = i < defaultValues.size() ? defaultValues[i] : 0;
    // The curve is read at the stored value, not the current one, so repeated size changes do not
    // add up. If it maps 0.2 to 0.6, t = 0.5 writes 0.4.
    const float e = lerpDefaultValueToEndValue.Evaluate(d);
    material->SetFloat(propertyName, d + t * (e - d));
  }
}

void LerpMaterialsPropertyByResolution::OnDestroy() {
  for (std::size_t i = 0; i < materials.size() && i < defaultValues.size(); ++i)
    if (Material* material = materials[i].get()) material->SetFloat(propertyName, defaultValues[i]);
}

// --- SeeBehindMaterialReplacer -------------------------------------------------------------------

void SeeBehindMaterialReplacer::Start() {
  for (const Ref<Renderer>& renderer : replaceRenderers) {
    std::vector<Ref<Material>> own;
    if (renderer)
      for (Material* material : renderer->materials()) own.emplace_back(material);
    // A missing renderer still gets an empty entry, which keeps this list parallel to
    // replaceRenderers.
    defaultMaterials.push_back(std::move(own));
  }
}

void SeeBehindMaterialReplacer::SetIsHidden(bool hidden) {
  if (hidden == isHidden_) return;
  isHidden_ = hidden;
  for (std::size_t i = 0; i < replaceRenderers.size() && i < defaultMaterials.size(); ++i) {
    Renderer* renderer = replaceRenderers[i].get();
    if (!renderer) continue;
    // The list is rebuilt from the stored materials both ways, so showing the object again drops
    // the see-behind material without searching for it. Materials that other code added since
    // Start are dropped too.
    std::vector<Material*> list;
    for (const Ref<Material>& material : defaultMaterials[i])
      if (material) list.push_back(material.get());
    if (hidden && seeBehindMaterial) list.push_back(seeBehindMaterial.get());
    renderer->SetSharedMaterials(list);
  }
}

// --- BonusMaterialFxController -------------------------------------------------------------------

void BonusMaterialFxController::AddFxTo(engine::GameObject* targetObj) {
  if (!engine::IsAlive(targetObj)) return;
  GiveFxToMeshRenderers(targetObj->GetComponentsInChildren<engine::MeshRenderer>());
}

void BonusMaterialFxController::GiveFxToMeshRenderers(const std::vector<engine::MeshRenderer*>& meshRenderers) {
  if (!fxMaterial) return;
  for (engine::MeshRenderer* renderer : meshRenderers) {
    if (!engine::IsAlive(renderer)) continue;
    std::vector<Material*> list = renderer->sharedMaterials();
    // Names are matched by substring, so an entry named "Glass" also passes over a renderer using
    // "Glass_copy". One match anywhere in the renderer's list is enough.
    const bool ignored = std::any_of(list.begin(), list.end(), [this](const Material* used) {
      return std::any_of(ignoreMaterialsList.begin(), ignoreMaterialsList.end(), [used](const Ref<Material>& ignore) {
        return ignore && used->name().find(ignore->name()) != std::string::npos;
      });
    });
    if (ignored) continue;
    // Each renderer gets its own copy, so effects started at different times can show different
    // colours and the source material is left unchanged.
    Material* copy = world().resources().Create<Material>(*fxMaterial);
    list.push_back(copy);
    renderer->SetSharedMaterials(list);
    FxInfo fx{renderer, copy};
    playingFxs.push_back(fx);
    StartRoutine(PlayFx(fx));
  }
}

// The renderer's current list is read again and only this copy is erased, so materials added while
// the effect ran stay. The copy is destroyed even when the renderer has gone. The caller has to
// take the entry out of playingFxs.
void BonusMaterialFxController::RemoveFx(const FxInfo& fx) {
  if (fx.meshRenderer && fx.fxMaterialInstance) {
    std::vector<Material*> list = fx.meshRenderer->sharedMaterials();
    auto at = std::find(list.begin(), list.end(), fx.fxMaterialInstance.get());
    if (at != list.end()) list.erase(at);
    fx.meshRenderer->SetSharedMaterials(list);
  }
  engine::Destroy(fx.fxMaterialInstance.get());
}

// The entry is taken by value because the routine outlives the caller's variable, and its entry in
// playingFxs can move or be erased between frames.
engine::Routine BonusMaterialFxController::PlayFx(FxInfo fx) {
  Tweener tween(0, 1, fxTime.RandomValue(), EaseType::linear);
  while (true) {
    // Completion is checked before the colour is written, so the frame that finds the tween
    // complete removes the effect instead of colouring it again.
    if (tween.IsCompleted()) {
      RemoveFx(fx);
      std::erase_if(playingFxs, [&fx](const FxInfo& held) { return held.fxMaterialInstance == fx.fxMaterialInstance; });
      co_return;
    }
    if (Material* copy = fx.fxMaterialInstance.get()) {
      const float progress = tween.Progress();
      copy->SetColor(fxGradient.Evaluate(progress));
      if (fxOffsetScroll && copy->GetTexture(texturePropertyName))
        copy->SetTextureOffset(texturePropertyName,
                               {xOffsetByTime.Evaluate(progress), yOffsetByTime.Evaluate(progress)});
    }
    co_await engine::WaitFrames(1);
    tween.SetTimeElapsed(tween.TimeElapsed() + world().time().deltaTime());
  }
}

void BonusMaterialFxController::StopFxs() {
  // RemoveFx leaves playingFxs alone, which makes this loop valid; the list is cleared afterwards
  // in one go.
  for (const FxInfo& fx : playingFxs) RemoveFx(fx);
  playingFxs.clear();
}

}  // namespace wx
