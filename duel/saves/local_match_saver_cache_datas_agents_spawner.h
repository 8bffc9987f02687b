#pragma once
// Lists the restart points: one instance of the agents spawner's template per cached entry, each
// instance's restart point agents given their entry.
#include "engine/component.h"

namespace wx {

class LocalMatchSaverCacheDatasAgentsSpawner : public engine::Behaviour {
 public:
  LocalMatchSaverCacheDatasAgentsSpawner();

  // Through the AgentsSpawner of this object; nothing without one.
  void Spawn();

  void OnEnable() override;
};

}  // namespace wx
