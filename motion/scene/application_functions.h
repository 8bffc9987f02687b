#pragma once
// Small components that scenes use instead of code: they quit the application, open links and
// store pages, copy texts to the clipboard, turn the application's focus, pause and quit into
// bindable events, destroy particle systems once their particles have died out, and switch a
// component or an object after a delay.
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_event.h"

namespace engine {
class Text;
class TextAsset;
}  // namespace engine

namespace wx {

class ApplicationEventTrigger : public engine::Behaviour {
 public:
  engine::SceneEvent<void> onApplicationGainFocus;
  engine::SceneEvent<void> onApplicationLoseFocus;
  engine::SceneEvent<void> onApplicationEnterPause;
  engine::SceneEvent<void> onApplicationExitPause;
  engine::SceneEvent<void> onApplicationQuitting;

  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

class ApplicationFunctions : public engine::Behaviour {
 public:
  // The Android store's own link scheme, before "details?id=" and the package name.
  static constexpr std::string_view kMarketScheme = "market://";

  ApplicationFunctions();

  // Quits the application: the world's frames stop after the current one.
  void Quit();
  // Opens the link with the system. Links come from the scene's settings; one that is not a web
  // or store link, or that holds spaces or control characters, is refused with a warning.
  void OpenUrl(const std::string& url);
  // The whole text of the asset is the link.
  void OpenUrl(const engine::TextAsset* url);
  // The Android store's detail page of the package; a package name other than letters, digits,
  // dots and underscores is refused with a warning.
  void OpenDetailPageOnMarket(const std::string& packageName);
  // Takes the id and does nothing: no platform here has a store-review link.
  void OpenStoreReviewUrl(const std::string& applicationId);
  // Opens the game's page in the HaoYou store through its page manager; this build has no store
  // page manager, so it warns and opens nothing.
  void RateMyApp();
  void CopyToClipboard(const std::string& text);
  // The text of a UI text element; nothing for none.
  void CopyToClipboard(const engine::Text* text);

  // Whether the link may be handed to the system.
  static bool IsOpenableLink(std::string_view url);
};

// Lets a particle system emit for `delay` seconds, stops it, waits for its live particles to die
// out and destroys its object.
class AutoDestructParticleSystem : public engine::Behaviour {
 public:
  float delay = 1;

  void Start() override;

 private:
  engine::Routine StopAndDestroy();
};

class AutoEnable : public engine::Behaviour {
 public:
  bool setEnabled = true;
  float delay = 0;
  engine::Ref<engine::Behaviour> target;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine DelayAndSetEnabled();
  bool actedOnCreate_ = false;
};

class AutoSetActive : public engine::Behaviour {
 public:
  bool active = false;
  float delay = 0;
  engine::Ref<engine::GameObject> target;

  engine::GameObject* ValidTarget() const { return target ? target.get() : gameObject(); }
  engine::Transform* TargetTransform() const;
  void SetTargetTransform(engine::Transform* transform);
  bool Active() const { return active; }
  void SetActive(bool value) { active = value; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine DelayAndSetActive();
};

}  // namespace wx
