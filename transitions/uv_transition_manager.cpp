/*
 * Maps progress linearly to a texture offset: with the default offsets, progress 0.25 gives an x
 * offset of 0.75.
 */
#include "transitions/uv_transition_manager.h"

#include "engine/game_object.h"
#include "engine/render/renderer.h"

namespace wx {

void UvTransitionManager::OnProgressValueUpdated(float progress) {
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  engine::Material* material = renderer ? renderer->material() : nullptr;
  if (!material) return;
  material->SetMainTextureOffset(outOffset + (inOffset - outOffset) * progress);
}

}  // namespace wx
