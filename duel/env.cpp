/*
 * Passes an arena's music and ground colour on to the player and renderer it refers to, and does
 * nothing for one that is not set.
 */
#include "duel/env.h"

#include "engine/log.h"

namespace wx {

namespace {
constexpr const char* kColor = "_Color";
constexpr const char* kBaseColor = "_BaseColor";
}  // namespace

void Env::SetBackgroundMusic(const AudioClipSetting& setting) {
  if (bgmPlayer) bgmPlayer->SetClipSetting(setting);
}

void Env::SetGroundColor(engine::Color color) {
  if (!groundRenderer) return;
  engine::Material* material = groundRenderer->material();
  if (!material) return;
  // Only the first property found is written; a material with neither keeps its colours.
  if (material->HasColor(kColor))
    material->SetColor(kColor, color);
  else if (material->HasColor(kBaseColor))
    material->SetColor(kBaseColor, color);
  engine::Log::Info("SetGroundColor", groundRenderer.get());
}

}  // namespace wx
