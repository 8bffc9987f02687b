/*
 * Carries stamps from a storage to scene objects: copies become the actors of spawned agents, a
 * finder hands one on through an event, and the info sync splits an actor into picture, colour,
 * caption and tilt. The tray compares counts on each update, whereas the finder listens to
 * StampsChanged.
 */
#include "progression/stamp_components.h"

#include <limits>
#include <vector>

#include "ui/agents/agents_spawner.h"

namespace wx {

std::vector<std::shared_ptr<Stamp>> StampActors(StampStorage* storage) {
  std::vector<std::shared_ptr<Stamp>> actors;
  if (storage)
    for (const Stamp& stamp : storage->Stamps()) actors.push_back(std::make_shared<Stamp>(stamp));
  return actors;
}

void StampAgentsSpawner::Spawn() {
  if (auto* spawner = GetComponent<AgentsSpawner>()) spawner->Spawn<Stamp>(StampActors(storage.get()));
}

void StampAgentsSpawner::Update() {
  auto* spawner = GetComponent<AgentsSpawner>();
  if (!spawner) return;
  // Without a storage the expected count is 0, so instances left in the tray lead to a respawn
  // with no actors.
  const std::size_t stamps = storage ? storage->Stamps().size() : 0;
  if (stamps != spawner->AgentSceneObjects().size()) Spawn();
}

void StampFinder::Find() {
  if (!storage) return;
  // With an empty storage the index is -1 and GetStampAt returns null, so listeners of onFound
  // receive a null stamp.
  const Stamp* found = findMethod == FindMethods::Latest
                           ? storage->GetStampAt(static_cast<int>(storage->Stamps().size()) - 1)
                           : storage->GetStampAt(index);
  onFound.Invoke(found ? std::make_shared<Stamp>(*found) : nullptr);
}

void StampFinder::OnEnable() {
  Find();
  // Remembers the storage subscribed to, so that OnDisable unsubscribes from that one even if the
  // field was reassigned meanwhile.
  subscribed_ = storage;
  if (subscribed_) subscribed_->StampsChanged.Add(this, &StampFinder::HandleStampsChanged);
}

void StampFinder::OnDisable() {
  if (subscribed_) subscribed_->StampsChanged.Remove(this, &StampFinder::HandleStampsChanged);
  subscribed_ = nullptr;
}

void StampInfoSync::OnActorChanged(ActorType) {
  // A change while disabled is skipped here; OnEnable sends the current actor's values later.
  if (isActiveAndEnabled()) SyncInfo();
}

void StampInfoSync::SyncInfo() {
  const std::shared_ptr<Stamp> stamp = Actor();
  sprite.Invoke(stamp ? stamp->Sprite() : nullptr);
  color.Invoke(stamp ? stamp->Color() : engine::Color::white);
  text.Invoke(stamp ? stamp->Text() : std::string());
  eulerAngles.Invoke(stamp ? stamp->EulerAngles() : engine::Vector3{});
}

float StampStorageNumberSync::MaxValueAsFloat() const {
  return numberType == NumberType::StampsCount ? static_cast<float>(std::numeric_limits<int>::max()) : 1.f;
}

float StampStorageNumberSync::SyncValue() {
  return storage && numberType == NumberType::StampsCount ? static_cast<float>(storage->Stamps().size()) : 0.f;
}

}  // namespace wx
