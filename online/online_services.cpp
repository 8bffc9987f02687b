/*
 * Keeps one manager per world reachable through a static lookup and drives its client once per
 * Update.
 */
#include "online/online_services.h"

#include "engine/world.h"

namespace online {

namespace {
const engine::PerWorld<engine::Ref<OnlineServicesManager>> instance;
}  // namespace

OnlineServicesManager* OnlineServicesManager::Instance() { return instance->get(); }

OnlineClient* OnlineServicesManager::Client() {
  auto* manager = Instance();
  return manager ? manager->client() : nullptr;
}

void OnlineServicesManager::Awake() {
  if (!Instance()) *instance = this;
}

void OnlineServicesManager::Update() {
  if (client_) client_->Tick();
}

void OnlineServicesManager::OnDestroy() {
  // A manager that found the slot taken in Awake must not clear it for its holder.
  if (Instance() == this) *instance = nullptr;
}

}  // namespace online
