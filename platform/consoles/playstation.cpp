/*
 * Keeps the state behind the PlayStation proxies: the registered toolkit proxy, and the last
 * launched activity with its event, both per world. A launch notice, real or simulated by a scene,
 * goes through one static method that records the id and then raises the event. Awake and
 * OnDestroy together keep at most one toolkit proxy registered. Trophy and activity posts have
 * empty bodies.
 */
#include "platform/consoles/playstation.h"

#include <optional>

#include "engine/log.h"
#include "engine/world.h"

namespace wx {

namespace {

const engine::PerWorld<engine::Ref<PS4NPToolkitProxy>> toolkitProxy;

// Keeps the last id beside the event, so code that subscribes after a launch can still find out
// about it. The optional tells no launch apart from an empty id.
struct ActivityState {
  PS5NetworkProxy::LaunchActivityGameIntentEventHandler notified;
  std::optional<std::string> lastActivityId;
};
const engine::PerWorld<ActivityState> activities;

}  // namespace

// --- Network toolkit ---------------------------------------------------------------------------

PS4NPToolkitProxy* PS4NPToolkitProxy::Instance() { return toolkitProxy->get(); }

// False when no proxy is registered, so callers need no null check of their own.
bool PS4NPToolkitProxy::InstanceLogInfo() {
  const PS4NPToolkitProxy* proxy = Instance();
  return proxy && proxy->logInfo;
}

void PS4NPToolkitProxy::UnlockTrophy(int /*trophyId*/) {}

void PS4NPToolkitProxy::Awake() {
  engine::Ref<PS4NPToolkitProxy>& registered = *toolkitProxy;
  // A proxy that is already registered passes through without a warning and does not destroy
  // itself.
  if (registered && registered.get() != this) {
    PS4NPToolkitProxy* other = registered.get();
    // Logged before the destruction because the message uses the old proxy's name.
    engine::Log::WarningFormat(other, "Only one instance is allowed for {0}. Destroy {1}", "PS4NPToolkitProxy",
                               other->name());
    engine::Destroy(other);
  }
  registered = this;
}

void PS4NPToolkitProxy::OnDestroy() {
  engine::Ref<PS4NPToolkitProxy>& registered = *toolkitProxy;
  // A replaced proxy must not unregister its successor: if A is destroyed after B has registered,
  // A finds B here and leaves it in place.
  if (registered.get() == this) registered = {};
}

// --- PS5 activities and events --------------------------------------------------------------------

PS5NetworkProxy::LaunchActivityGameIntentEventHandler& PS5NetworkProxy::LaunchActivityGameIntentNotified() {
  return activities->notified;
}

// Returns a reference to the live state, so a later notice or clear changes what the caller sees;
// copy it to keep the id.
const std::optional<std::string>& PS5NetworkProxy::LastLaunchActivityIntentActivityId() {
  return activities->lastActivityId;
}

void PS5NetworkProxy::OnLaunchActivityIntentNotified(const std::string& activityId) {
  ActivityState& state = *activities;
  // Stored before the event is raised, so a handler can read the id, or clear it and have it stay
  // cleared.
  state.lastActivityId = activityId;
  state.notified.Invoke(activityId);
}

void PS5NetworkProxy::ClearLastLaunchActivityIntentActivityId() { activities->lastActivityId.reset(); }

PS5NetworkProxy::PS5NetworkProxy() {
  RegisterMessage("SimulateLaunchActivityIntent", &PS5NetworkProxy::SimulateLaunchActivityIntent);
  RegisterMessage("PostEvent", &PS5NetworkProxy::PostEvent);
}

void PS5NetworkProxy::PostEvent(const std::string& /*eventName*/) {}
void PS5NetworkProxy::PostStandardEventUnlockTrophy(int /*trophyId*/) {}
void PS5NetworkProxy::PostStandardEventUpdateTrophyProgress(int /*trophyId*/, int /*trophyProgress*/) {}
void PS5NetworkProxy::PostStandardEventActivityStart(const std::string& /*activityId*/) {}
void PS5NetworkProxy::PostStandardEventActivityEnd(const std::string& /*activityId*/, ActivityEndOutcome /*outcome*/) {}
void PS5NetworkProxy::PostStandardEventActivityTerminate() {}
void PS5NetworkProxy::PostStandardEventActivityResume(const std::string& /*activityId*/,
                                                      const std::vector<std::string>& /*completedActivities*/,
                                                      const std::vector<std::string>& /*inProgressActivities*/) {}
void PS5NetworkProxy::PostStandardEventActivityAvailabilityChange(
    ActivityAvailabilityChangeMode /*mode*/, const std::vector<std::string>& /*availableActivities*/,
    const std::vector<std::string>& /*unavailableActivities*/) {}

PS5NetworkProxyAgent::PS5NetworkProxyAgent() { RegisterMessage("PostEvent", &PS5NetworkProxyAgent::PostEvent); }

// --- Console values ----------------------------------------------------------------------------------

float PS4SystemParamNumber::ValueAsFloat() {
  // The override wins over the parameter type and is returned as it stands, without clamping to
  // the 0 to 1 range.
  if (overrideParam) return overrideParamValue;
  return paramType == ParamType::EnterButtonAssign ? 1.f : 0.f;
}

}  // namespace wx
