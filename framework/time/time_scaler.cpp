/*
 * Keeps a list of time scale factors for the current world and applies their product to the engine
 * clock. Every public call goes through State(), whose first use in a world also creates the
 * hidden object that runs the update. From then on callers only add, change or remove factors, and
 * the next Update turns the list into a time scale and a physics step.
 */
#include "framework/time/time_scaler.h"

#include <algorithm>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/world.h"

namespace wx {

namespace {

struct ScalerState {
  bool initialised = false;
  float defaultFixedDeltaTime = -1;  // negative: not read from the engine yet
  float minFixedDeltaTime = 0.001f;
  std::vector<TimeScaler::Factor> scaleNumbers;
};

engine::PerWorld<ScalerState> gState;

// The state of the current world; the first use in a world creates the updater, once.
ScalerState& State() {
  ScalerState& state = *gState;
  if (!state.initialised) {
    // Set before the updater is built, so that a nested call to State() during its creation cannot
    // build a second one.
    state.initialised = true;
    engine::GameObject* updater = engine::GameObject::Create("TimeScaler Updater");
    updater->AddComponent<TimeScaler::TimeScalerUpdater>();
    // The updater must outlive scene changes: the flag stays set, so a destroyed one would not be
    // replaced.
    engine::World::Current().DontDestroyOnLoad(updater);
  }
  return state;
}

}  // namespace

std::string TimeScaler::NumberWithSource::ToString() const { return engine::Format("{0} from: {1}", value, source); }

float TimeScaler::DefaultFixedDeltaTime() {
  ScalerState& state = State();
  // Read once and kept, because Update overwrites the engine's step. Reading it again at scale 0.5
  // would shrink 0.02 to 0.01, then to 0.005, and so on each frame.
  if (state.defaultFixedDeltaTime < 0) state.defaultFixedDeltaTime = engine::Time().fixedDeltaTime();
  return state.defaultFixedDeltaTime;
}

void TimeScaler::SetDefaultFixedDeltaTime(float value) {
  ScalerState& state = State();
  // Written so that NaN fails the test too and is refused.
  if (value > 0) {
    state.defaultFixedDeltaTime = value;
  } else {
    engine::Log::WarningFormat("Invalid value for {0}: {1}", "DefaultFixedDeltaTime", value);
  }
}

float TimeScaler::MinFixedDeltaTime() { return State().minFixedDeltaTime; }
void TimeScaler::SetMinFixedDeltaTime(float value) { State().minFixedDeltaTime = value; }

const std::vector<TimeScaler::Factor>& TimeScaler::ScaleNumbers() { return State().scaleNumbers; }

void TimeScaler::AddScale(const Factor& numberWithSource) {
  auto& list = State().scaleNumbers;
  if (!numberWithSource || !numberWithSource->source) return;
  // Compares pointers, so only the same factor object is a duplicate; two factors with equal
  // values both count.
  if (std::find(list.begin(), list.end(), numberWithSource) != list.end()) return;
  list.push_back(numberWithSource);
}

TimeScaler::Factor TimeScaler::AddScale(float value, const engine::Ref<engine::Object>& source) {
  // A factor made with an unassigned source is listed here but dropped by the next Update.
  auto factor = std::make_shared<NumberWithSource>(NumberWithSource{value, source});
  State().scaleNumbers.push_back(factor);
  return factor;
}

void TimeScaler::RemoveScale(const Factor& numberWithSource) {
  auto& list = State().scaleNumbers;
  if (!numberWithSource) return;
  std::erase(list, numberWithSource);
}

void TimeScaler::RemoveScaleFrom(const engine::Ref<engine::Object>& source) {
  // Dereferencing is fine because neither AddScale lets a null factor into the list.
  std::erase_if(State().scaleNumbers, [&](const Factor& f) { return f->source == source; });
}

void TimeScaler::LogScaleNumbers() {
  const auto& list = State().scaleNumbers;
  engine::Log::InfoFormat("{0} scale numbers", list.size());
  for (const Factor& factor : list) engine::Log::InfoFormat(factor->source.get(), "{0}", factor->ToString());
}

void TimeScaler::TimeScalerUpdater::Update() {
  ScalerState& state = State();
  // A factor without a source goes; one whose source was destroyed stays until it is removed,
  // unless it stops time: nothing would ever remove it, so it goes with a warning.
  std::erase_if(state.scaleNumbers, [](const Factor& f) {
    if (!f->source.IsAssigned()) return true;
    if (f->source || f->value > 0) return false;
    engine::Log::WarningFormat("Removed time scale factor {0}: its source was destroyed and it stopped time", f->value);
    return true;
  });
  // Starts at 1, so an empty list restores normal speed.
  float product = 1;
  for (const Factor& factor : state.scaleNumbers) product *= factor->value;
  engine::Clock& clock = engine::Time();
  clock.SetTimeScale(product);
  // Factors 0.5 and 0.5 give 0.25, and a default step of 0.02 becomes 0.005. When time is stopped,
  // the unscaled step is set instead of one shrunk to the lower bound.
  if (product > 0)
    clock.SetFixedDeltaTime(std::max(state.minFixedDeltaTime, product * DefaultFixedDeltaTime()));
  else
    clock.SetFixedDeltaTime(DefaultFixedDeltaTime());
}

}  // namespace wx
