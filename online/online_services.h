#pragma once
// The game's one connection to the online service: a behaviour that owns the online client and
// ticks it every frame, so that completions and lobby updates reach the game on its own thread.
#include <memory>

#include "engine/component.h"
#include "online/online_client.h"

namespace online {

class OnlineServicesManager : public engine::Behaviour {
 public:
  // The current world's manager, or none.
  static OnlineServicesManager* Instance();
  // The client of the instance, or none without an instance or a client.
  static OnlineClient* Client();

  void SetClient(std::unique_ptr<OnlineClient> client) { client_ = std::move(client); }
  OnlineClient* client() const { return client_.get(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<OnlineClient> client_;
};

}  // namespace online
