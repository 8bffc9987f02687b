/*
 * Keeps one optional lobby manager per world: Create makes it when absent and otherwise returns
 * the same one, until Destroy frees it.
 */
#include "engine/lobby.h"

#include <memory>

#include "engine/world.h"

namespace engine {

namespace {
const PerWorld<std::unique_ptr<LobbyManager>> manager;
}  // namespace

LobbyManager* LobbyManager::Instance() { return manager->get(); }

LobbyManager& LobbyManager::Create() {
  if (!*manager) *manager = std::make_unique<LobbyManager>();
  return **manager;
}

void LobbyManager::Destroy() { manager->reset(); }

}  // namespace engine
