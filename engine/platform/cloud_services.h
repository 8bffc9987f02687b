#pragma once
// The engine vendor's cloud services, which must be initialised before their analytics collect
// anything. The initialisation is asynchronous: it finishes at the start of a later frame, on the
// game's thread. A test can make the next initialisation fail. One per world.
#include <functional>
#include <string>

#include "engine/enum_names.h"
#include "engine/result.h"

namespace engine {

enum class ServicesInitializationState { Uninitialized = 0, Initializing = 1, Initialized = 2 };
ENGINE_NAMESPACE_ENUM_NAMES(ServicesInitializationState, "ServicesInitializationState", Uninitialized, Initializing,
                            Initialized)

class CloudServices {
 public:
  static constexpr const char* kName = "CloudServices";

  static CloudServices& Current();

  ServicesInitializationState State() const { return state_; }
  // Calls `done` at the start of the next frame with the outcome. A second call while one runs
  // waits for the same outcome; once initialised, `done` is called at the next frame with success.
  void InitializeAsync(std::function<void(Status)> done);
  // The next initialisation fails with this message.
  void FailNextInitialization(std::string message) { failure_ = std::move(message); }

 private:
  ServicesInitializationState state_ = ServicesInitializationState::Uninitialized;
  std::string failure_;
};

}  // namespace engine
