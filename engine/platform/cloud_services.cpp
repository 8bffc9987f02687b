/*
 * Starts the services in two steps: the state moves on at the call, and a task posted to the
 * world's main thread settles the outcome.
 */
#include "engine/platform/cloud_services.h"

#include <utility>

#include "engine/world.h"

namespace engine {

namespace {
const PerWorld<CloudServices> services;
}  // namespace

CloudServices& CloudServices::Current() { return *services; }

void CloudServices::InitializeAsync(std::function<void(Status)> done) {
  if (state_ == ServicesInitializationState::Uninitialized) state_ = ServicesInitializationState::Initializing;
  World::Current().mainThread().Post([this, done = std::move(done)] {
    Status outcome;
    if (!failure_.empty()) {
      // The exchange clears the message, so a later attempt succeeds unless another failure is
      // set.
      outcome = Error{std::exchange(failure_, std::string())};
      state_ = ServicesInitializationState::Uninitialized;
    } else {
      state_ = ServicesInitializationState::Initialized;
    }
    if (done) done(outcome);
  });
}

}  // namespace engine
