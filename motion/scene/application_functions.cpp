/*
 * Small components that tie scene events and timers to application services and object switching.
 * ApplicationFunctions can be called directly or through messages registered by name, and checks
 * links and package names before the link opener sees them. The timed components wait in routines:
 * the two automatic switches act at once when their delay is 0 or less, otherwise after it, and
 * being disabled cancels a pending switch.
 */
#include "motion/scene/application_functions.h"

#include <cctype>

#include "engine/clipboard.h"
#include "engine/link_opener.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/text_asset.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace wx {

namespace {

constexpr std::size_t kMaxLinkLength = 2048;
constexpr std::size_t kMaxPackageNameLength = 255;

// A text shorter than the prefix is compared whole, so it simply fails to match.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

void ApplicationEventTrigger::OnApplicationFocus(bool focused) {
  (focused ? onApplicationGainFocus : onApplicationLoseFocus).Invoke();
}

void ApplicationEventTrigger::OnApplicationPause(bool paused) {
  (paused ? onApplicationEnterPause : onApplicationExitPause).Invoke();
}

void ApplicationEventTrigger::OnApplicationQuit() { onApplicationQuitting.Invoke(); }

ApplicationFunctions::ApplicationFunctions() {
  RegisterMessage("Quit", &ApplicationFunctions::Quit);
  RegisterMessage("RateMyApp", &ApplicationFunctions::RateMyApp);
  // The pointer form of any_cast gives null on another type instead of throwing, and the match is
  // exact: a const char* argument is ignored.
  RegisterMessage("OpenUrl", [](Object& self, const std::any& arg) {
    if (const auto* url = std::any_cast<std::string>(&arg)) static_cast<ApplicationFunctions&>(self).OpenUrl(*url);
  });
  RegisterMessage("CopyToClipboard", [](Object& self, const std::any& arg) {
    if (const auto* text = std::any_cast<std::string>(&arg))
      static_cast<ApplicationFunctions&>(self).CopyToClipboard(*text);
  });
}

void ApplicationFunctions::Quit() { world().Quit(); }

bool ApplicationFunctions::IsOpenableLink(std::string_view url) {
  if (url.empty() || url.size() > kMaxLinkLength) return false;
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    // Refuses spaces, control characters and everything outside ASCII, so such characters have to
    // be percent-encoded by the caller.
    if (byte <= 0x20 || byte >= 0x7f) return false;
  }
  return StartsWith(url, "https://") || StartsWith(url, "http://") || StartsWith(url, kMarketScheme);
}

void ApplicationFunctions::OpenUrl(const std::string& url) {
  if (!IsOpenableLink(url)) {
    engine::Log::Warning("Refused to open a link that is not a web or store link.", this);
    return;
  }
  engine::LinkOpener::Open(url);
}

void ApplicationFunctions::OpenUrl(const engine::TextAsset* url) {
  if (engine::IsAlive(url)) OpenUrl(url->text);
}

void ApplicationFunctions::OpenDetailPageOnMarket(const std::string& packageName) {
  bool valid = !packageName.empty() && packageName.size() <= kMaxPackageNameLength;
  // Letters, digits, dots and underscores cannot end the id or start another parameter: a name
  // such as a&b is refused. The cast is needed because isalnum is undefined for negative values
  // other than EOF.
  for (const char c : packageName)
    valid = valid && (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_');
  if (!valid) {
    engine::Log::Warning("Refused to open the store page of a package name that is not one.", this);
    return;
  }
  engine::LinkOpener::Open(std::string(kMarketScheme) + "details?id=" + packageName);
}

void ApplicationFunctions::OpenStoreReviewUrl(const std::string& /*applicationId*/) {}

void ApplicationFunctions::RateMyApp() {
  engine::Log::Warning("HaoYouPageWakeUpManager has no instance. Cannot open game detail page.", this);
}

void ApplicationFunctions::CopyToClipboard(const std::string& text) { engine::Clipboard::SetText(text); }

void ApplicationFunctions::CopyToClipboard(const engine::Text* text) {
  if (engine::IsAlive(text)) CopyToClipboard(text->text());
}

void AutoDestructParticleSystem::Start() { StartRoutine(StopAndDestroy()); }

engine::Routine AutoDestructParticleSystem::StopAndDestroy() {
  co_await engine::WaitForSeconds(delay);
  // Stays 0 without a particle system, so the second wait then adds no time.
  float lifetime = 0;
  if (auto* system = GetComponent<engine::ParticleSystem>()) {
    // Emission ends first, then the wait gives live particles time to fade. A delay of 2 and a
    // lifetime of 1.5 destroy the object about 3.5 seconds after Start.
    system->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
    lifetime = system->main.startLifetimeMultiplier;
  }
  co_await engine::WaitForSeconds(lifetime);
  engine::Destroy(gameObject());
}

void AutoEnable::Awake() {
  // The flag limits the undelayed switch to one time; a delayed one starts again on each enabling.
  if (delay <= 0 && target && !actedOnCreate_) {
    actedOnCreate_ = true;
    target->SetEnabled(setEnabled);
  }
}

void AutoEnable::OnEnable() {
  if (delay > 0) StartRoutine("DelayAndSetEnabled", DelayAndSetEnabled());
}

void AutoEnable::OnDisable() { StopRoutine("DelayAndSetEnabled"); }

engine::Routine AutoEnable::DelayAndSetEnabled() {
  co_await engine::WaitForSeconds(delay);
  if (target) target->SetEnabled(setEnabled);
}

engine::Transform* AutoSetActive::TargetTransform() const { return target ? target->transform() : nullptr; }

void AutoSetActive::SetTargetTransform(engine::Transform* transform) {
  target = engine::IsAlive(transform) ? transform->gameObject() : nullptr;
}

void AutoSetActive::Awake() {
  // OnEnable makes the same undelayed switch, and repeats it on each later enabling.
  if (delay <= 0 && enabled()) ValidTarget()->SetActive(active);
}

void AutoSetActive::OnEnable() {
  if (delay > 0)
    StartRoutine("DelayAndSetActive", DelayAndSetActive());
  else
    ValidTarget()->SetActive(active);
}

void AutoSetActive::OnDisable() { StopRoutine("DelayAndSetActive"); }

engine::Routine AutoSetActive::DelayAndSetActive() {
  co_await engine::WaitForSeconds(delay);
  ValidTarget()->SetActive(active);
}

}  // namespace wx
