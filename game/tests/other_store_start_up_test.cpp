/*
 * Starts the game once for each store and checks that the objects its first scene creates for that
 * platform are still there on Home, with their components. A second test covers the component that
 * removes the PlayStation titles, alone and without a game.
 */
#include "game/other_store_start_up.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "game/game_content.h"
#include "game/menu_scenes.h"
#include "game/tests/game_start.h"
#include "platform/consoles/gamecore.h"
#include "platform/consoles/playstation.h"
#include "platform/consoles/steam.h"
#include "platform/consoles/wegame.h"
#include "platform/signin/taptap_managers.h"
#include "progression/steam_achievement_unlock_by_medals.h"

namespace wx {
namespace {

using OtherStoreStartUpTest = engine::testing::EngineTest;

TEST_F(OtherStoreStartUpTest, EachBuildsFirstSceneKeepsItsPlatformsServicesThroughHome) {
  struct Case {
    const char* store;
    const char* object;
    // Tells whether the store's object has what it needs. It is called only with an object that
    // was found.
    std::function<bool(engine::GameObject*)> placed;
  };
  const Case cases[] = {
      {"taptap", "TapTap",
       [](engine::GameObject* o) {
         return o->GetComponent<TaptapLoginManager>() && o->GetComponent<TaptapAntiAddictManager>() &&
                o->GetComponent<TaptapAchievementManager>() && o->GetComponent<TaptapInitializer>();
       }},
      {"xbox", "Xbox",
       [](engine::GameObject* o) {
         return o->GetComponent<GameCoreSinglePlayerEngager>() && o->GetComponent<GameCorePlmManager>() &&
                o->GetComponent<GameCoreXblProxyAgent>() && GameCoreRuntimeManager::Instance();
       }},
      {"playstation", "PlayStation",
       [](engine::GameObject* o) {
         // The component on the object must be the very one the static instance gives, so the
         // services reached from elsewhere are those that came through to Home. The titles beneath
         // it must be gone by then.
         return o->GetComponent<PS4NPToolkitProxy>() == PS4NPToolkitProxy::Instance() &&
                o->GetComponent<PS4SystemParamNumber>()->ValueAsFloat() == 1 &&
                !o->transform()->Find("Preferences Titles");
       }},
      {"switch", "Switch", [](engine::GameObject* o) { return o->GetComponent<NsIncreaseGpuClock>() != nullptr; }},
      {"steam", "Steam",
       [](engine::GameObject* o) {
         return o->GetComponent<SteamUserStatsProxy>() == SteamUserStatsProxy::Instance() &&
                !o->GetComponent<SteamAchievementUnlockByMedals>()->medals.empty();
       }},
      {"wegame", "WeGame",
       [](engine::GameObject* o) {
         return o->GetComponent<RailManager>() && o->GetComponent<WeGameAchievementProxy>() &&
                o->GetComponent<WeGameLeaderboardEventsSender>();
       }},
  };
  for (const Case& c : cases) {
    // A world for each store, so that singletons and objects of one start cannot satisfy the
    // checks of the next.
    engine::World other;
    engine::WorldScope scope(other);
    // Set before the start, because the store decides which first scene is loaded.
    other.platform().store = c.store;
    ASSERT_TRUE(StartGame(other));
    EXPECT_EQ(other.scenes().GetActiveScene().name(), kHomeScene) << c.store;
    engine::GameObject* object = other.Find(c.object);
    ASSERT_NE(object, nullptr) << c.store;
    EXPECT_TRUE(c.placed(object)) << c.store;
  }
}

TEST_F(OtherStoreStartUpTest, ThePreferencesTitlesGoAtStartWithTheirTarget) {
  struct Case {
    SetPS4PreferencesTitles::DestroyTarget target;
    bool objectStays;
  };
  for (const Case c : {Case{SetPS4PreferencesTitles::DestroyTarget::Behaviour, true},
                       Case{SetPS4PreferencesTitles::DestroyTarget::SceneObject, false}}) {
    // A Ref turns false once its target is destroyed, so it can be asked after the tick, when a
    // plain pointer might dangle.
    const engine::Ref<engine::GameObject> object(Make("Titles"));
    auto* titles = object->AddComponent<SetPS4PreferencesTitles>();
    // Set before the first tick, since the component acts when it starts. With Behaviour only the
    // component goes; with SceneObject the whole object goes, and the component with it.
    titles->autoDestroyTarget = c.target;
    const engine::Ref<SetPS4PreferencesTitles> component(titles);
    Tick();
    EXPECT_FALSE(component);
    EXPECT_EQ(static_cast<bool>(object), c.objectStays);
  }
}

}  // namespace
}  // namespace wx
