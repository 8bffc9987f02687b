/*
 * Start asks the cloud services to initialise, and only a successful answer starts the routine
 * that checks the consent once a frame. That routine alternates between two waits, turning
 * collection on when consent appears and off when it goes.
 */
#include "platform/store/initialize_cloud_services.h"

#include "engine/analytics.h"
#include "engine/log.h"
#include "engine/platform/cloud_services.h"

namespace wx {

void InitializeCloudServices::Start() {
  engine::CloudServices& services = engine::CloudServices::Current();
  if (logInfo) {
    engine::Log::InfoFormat(this, "{0} Start: Current state = {1}", "InitializeCloudServices", services.State());
    engine::Log::Info("Initialize cloud services.", this);
  }
  // The answer may come after this component is destroyed, so the callback holds a Ref, which then
  // tests false, and not a bare pointer.
  services.InitializeAsync([self = engine::Ref<InitializeCloudServices>(this)](engine::Status outcome) {
    if (!self) return;
    if (!outcome.ok()) {
      engine::Log::ErrorFormat(self.get(), "Failed to initialize {0}: {1}", engine::CloudServices::kName,
                               outcome.error());
      return;
    }
    self->StartRoutine("StartDataCollectionAfterUserGaveConsent", self->StartDataCollectionAfterUserGaveConsent());
  });
}

engine::Routine InitializeCloudServices::StartDataCollectionAfterUserGaveConsent() {
  if (logInfo) engine::Log::Info("StartDataCollectionAfterUserGaveConsent", this);
  // Each pass covers one consent given and withdrawn. If consent is already there when the routine
  // starts, the first wait is skipped and collection starts without losing a frame.
  while (true) {
    while (!HasConsent()) co_await engine::NextFrame();
    if (logInfo) engine::Log::Info("User gave consent. Start data collection.", this);
    engine::Analytics::Current().StartDataCollection();
    // Consent can be withdrawn: collection stops with it, and waits for it again.
    while (HasConsent()) co_await engine::NextFrame();
    if (logInfo) engine::Log::Info("User withdrew consent. Stop data collection.", this);
    engine::Analytics::Current().StopDataCollection();
  }
}

}  // namespace wx
