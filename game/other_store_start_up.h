#pragma once
// The first scene's objects of the builds for the other stores and consoles (a start with
// --store=NAME), kept for the whole run: TapTap's start-up, login, anti-addiction and achievement
// managers; the Huawei build's auto sign-in; the Xbox user engager, process lifetime, preference
// store and services agent; the PlayStation toolkit and network proxies, console values and the
// save data's titles; the Switch's GPU clock; Steam's start-up, statistics and medal achievements;
// WeGame's start-up, achievements, anti-addiction and leaderboard events. The platforms other than
// TapTap's stand-in are absent here, so their parts answer as an absent platform does.
#include "engine/component.h"
#include "engine/object.h"
#include "game/scene_building.h"
#include "localization/localized_text.h"

namespace wx {

// The texts under which the console lists the preference store's save data. On the console they
// are handed over at start; then the component (or its whole object) goes.
class SetPS4PreferencesTitles : public engine::Behaviour {
 public:
  enum class DestroyTarget { Behaviour = 0, SceneObject = 1 };
  LocalizedText title;
  LocalizedText subTitle;
  LocalizedText detail;
  DestroyTarget autoDestroyTarget = DestroyTarget::Behaviour;

  void Start() override;
};

// Nothing unless the build ships through one of the other stores or consoles.
void BuildOtherStoreStartUp(SceneBuilding& scene);

}  // namespace wx
