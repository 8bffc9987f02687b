/*
 * Checks a message table keyed by strings: listeners are added and removed, broadcasts run them
 * with optional data, and a helper object in the scene goes together with the table's contents.
 * Ears and triggers write "name:data" into the fixture's journal and the free function writes into
 * a static one, so that order, number of calls and data can be compared as text. The other
 * expectations read the engine log and the table itself. The later tests add the scene side, where
 * triggers, assets and broadcasters use the same table by key.
 */
#include "framework/messaging/messenger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "framework/messaging/messenger_helper.h"
#include "framework/messaging/messenger_message_asset.h"
#include "framework/messaging/messenger_message_broadcaster.h"
#include "framework/messaging/messenger_message_event_trigger.h"

namespace wx {
namespace {

using engine::LogType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A listener that notes what it hears, prefixed with its name.
class Ear : public engine::Behaviour {
 public:
  // Must be set before the first Hear, which dereferences it without a check; MakeEar does so
  // right after adding the component.
  std::vector<std::string>* journal = nullptr;
  void Hear(const std::any& data) { journal->push_back(name() + ":" + Messenger::DataText(data)); }
};

// A plain function has no object that could lead it to the fixture, so its journal is a static
// shared by all tests in the process.
std::vector<std::string>& FreeJournal() {
  static std::vector<std::string> journal;
  return journal;
}
void FreeHear(const std::any& data) { FreeJournal().push_back("free:" + Messenger::DataText(data)); }

// The enumerator names serve as message keys, so renaming one here also means changing the string
// used in the enumeration test.
enum class Signal { creature_killed = 0, round_started = 1 };
ENGINE_NAMESPACE_ENUM_NAMES(Signal, "Signal", creature_killed, round_started)

class MessengerTest : public engine::testing::EngineTest {
 protected:
  // Without this, entries left by an earlier test would show up in the next one.
  MessengerTest() { FreeJournal().clear(); }

  // The name ends up as the prefix in the journal: the ear made as "left" turns a broadcast of 7
  // into "left:7".
  Ear* MakeEar(const char* name) {
    auto* ear = Make(name)->AddComponent<Ear>();
    ear->journal = &journal;
    return ear;
  }
  // Looks into the table directly, so that asking for a key neither runs a listener nor adds a log
  // line.
  static bool HasKey(const std::string& key) { return Messenger::eventTable().count(key) > 0; }
  // Counts by name over the whole world, because Messenger::helper() returns a single object and
  // would not reveal a second one left behind. Null entries and destroyed objects are skipped.
  int HelperObjects() {
    int count = 0;
    for (auto* go : world().gameObjects())
      if (go && go->IsAlive() && go->name() == MessengerHelper::kObjectName) ++count;
    return count;
  }

  // Ears keep a pointer to this vector and the trigger listeners reach it through the fixture.
  std::vector<std::string> journal;
};

TEST_F(MessengerTest, ABroadcastWithoutListenerIsDroppedOnlyWhenNoneIsRequired) {
  Messenger::Broadcast("ghost", MessengerMode::DONT_REQUIRE_LISTENER);
  Messenger::Broadcast("ghost", std::string("boo"), MessengerMode::DONT_REQUIRE_LISTENER);
  EXPECT_THAT(logs().Lines(), IsEmpty());

  // A call without a mode behaves like REQUIRE_LISTENER, with data or without, hence three equal
  // errors for three calls.
  Messenger::Broadcast("ghost");
  Messenger::Broadcast("ghost", 3);
  Messenger::Broadcast("ghost", MessengerMode::REQUIRE_LISTENER);
  EXPECT_THAT(logs().Texts(LogType::Error), ElementsAre("Broadcasting message ghost but no listener found.",
                                                        "Broadcasting message ghost but no listener found.",
                                                        "Broadcasting message ghost but no listener found."));
}

TEST_F(MessengerTest, ListenersRunInOrderWithTheDataAndAListenerAddedTwiceRunsTwice) {
  Ear* left = MakeEar("left");
  Ear* right = MakeEar("right");
  Messenger::AddListener("hit", left, &Ear::Hear);
  // Added between left and right but written to its own journal, so the expectations prove the
  // order of the ears, not the place of this call among them.
  Messenger::AddListener("hit", &FreeHear);
  Messenger::AddListener("hit", right, &Ear::Hear);
  Messenger::AddListener("hit", left, &Ear::Hear);
  Messenger::Broadcast("hit", 7);
  EXPECT_THAT(journal, ElementsAre("left:7", "right:7", "left:7"));
  EXPECT_THAT(FreeJournal(), ElementsAre("free:7"));

  // Each removal takes out one registration; the key goes with its last listener.
  journal.clear();
  // left was registered twice, so it takes two removals before a broadcast reaches right alone.
  Messenger::RemoveListener("hit", left, &Ear::Hear);
  Messenger::RemoveListener("hit", &FreeHear);
  Messenger::RemoveListener("hit", left, &Ear::Hear);  // absent: nothing happens
  Messenger::Broadcast("hit");
  // A broadcast without data still calls the listeners, and the missing data reads as "null".
  EXPECT_THAT(journal, ElementsAre("right:null"));
  Messenger::RemoveListener("hit", right, &Ear::Hear);
  EXPECT_FALSE(HasKey("hit"));
  Messenger::Broadcast("hit");
  EXPECT_THAT(logs().Texts(LogType::Error), ElementsAre("Broadcasting message hit but no listener found."));
}

TEST_F(MessengerTest, CallablesAreRemovedByTheirIdAndGoWithTheirOwner) {
  Ear* owner = MakeEar("owner");
  std::vector<std::string> heard;
  // A lambda has no identity to compare later, so the returned id is what RemoveListener needs.
  // This one has no owner, while the next is bound to the ear's lifetime.
  auto first = Messenger::AddListener(
      "tick", [&](const std::any&) { heard.push_back("first"); }, nullptr);
  Messenger::AddListener(
      "tick", [&](const std::any&) { heard.push_back("owned"); }, owner);
  Messenger::RemoveListener("tick", first);
  Messenger::Broadcast("tick");
  EXPECT_THAT(heard, ElementsAre("owned"));

  // Nobody removes the second callable by hand; the loss of its owner has to be enough. The list
  // therefore still holds the single entry from the first broadcast.
  engine::DestroyImmediate(owner->gameObject());
  Messenger::Broadcast("tick", MessengerMode::DONT_REQUIRE_LISTENER);
  EXPECT_THAT(heard, ElementsAre("owned"));
  EXPECT_FALSE(HasKey("tick"));
}

TEST_F(MessengerTest, AListenerOfADestroyedObjectIsNeverCalledAndLeavesNoKey) {
  Ear* survivor = MakeEar("survivor");
  Ear* doomed = MakeEar("doomed");
  Messenger::AddListener("hit", doomed, &Ear::Hear);
  Messenger::AddListener("hit", survivor, &Ear::Hear);
  // doomed is the sole listener of "miss", so that key is left with nobody, while "hit" keeps the
  // survivor.
  Messenger::AddListener("miss", doomed, &Ear::Hear);
  engine::DestroyImmediate(doomed->gameObject());
  Messenger::Broadcast("hit", std::string("a"));
  EXPECT_THAT(journal, ElementsAre("survivor:a"));
  // The key is looked up after this broadcast, so the test does not settle whether it disappears
  // on destruction or during the broadcast.
  Messenger::Broadcast("miss");
  EXPECT_FALSE(HasKey("miss"));
  EXPECT_THAT(logs().Texts(LogType::Error), ElementsAre("Broadcasting message miss but no listener found."));
}

TEST_F(MessengerTest, AnEnumerationKeyReachesTheListenersOfItsName) {
  Ear* ear = MakeEar("ear");
  Messenger::AddListener("creature_killed", ear, &Ear::Hear);
  Messenger::Broadcast(Signal::creature_killed, true);
  // Removing by enumerator takes out a registration made by string, which shows that both forms
  // lead to one key.
  Messenger::RemoveListener(Signal::creature_killed, ear, &Ear::Hear);
  EXPECT_THAT(journal, ElementsAre("ear:True"));
  EXPECT_FALSE(HasKey("creature_killed"));
}

TEST_F(MessengerTest, ListenersMayChangeTheTableWhileABroadcastRuns) {
  Ear* late = MakeEar("late");
  std::vector<std::string> heard;
  Messenger::AddListener(
      "boom",
      [&](const std::any&) {
        heard.push_back("cleaner");
        // Empties the table before late has had its turn, so late is heard only if the broadcast
        // does not depend on the live table.
        Messenger::CleanUp();
      },
      nullptr);
  Messenger::AddListener("boom", late, &Ear::Hear);
  Messenger::Broadcast("boom");
  // The broadcast ends with the listeners it began with; the table is empty afterwards.
  EXPECT_THAT(heard, ElementsAre("cleaner"));
  EXPECT_THAT(journal, ElementsAre("late:null"));
  EXPECT_THAT(Messenger::eventTable(), IsEmpty());
}

// ---- The helper object ------------------------------------------------------------------------

TEST_F(MessengerTest, RemovingNeverCreatesTheHelperAndAddingCreatesOne) {
  // Neither the helper nor the key exists yet, and removal must leave it so without logging
  // anything.
  Messenger::RemoveListener("never", &FreeHear);
  EXPECT_EQ(Messenger::helper(), nullptr);
  EXPECT_EQ(HelperObjects(), 0);
  EXPECT_THAT(logs().Lines(), IsEmpty());

  Messenger::AddListener("a", &FreeHear);
  Messenger::AddListener("b", &FreeHear);
  ASSERT_NE(Messenger::helper(), nullptr);
  EXPECT_EQ(Messenger::helper()->gameObject()->name(), "MESSENGER HELPER");
  EXPECT_EQ(HelperObjects(), 1);
}

TEST_F(MessengerTest, DestroyingTheHelperDropsEveryListener) {
  Messenger::AddListener("a", &FreeHear);
  // FreeHear has no owner that could be destroyed, so here it is the end of the helper that clears
  // the table. The next AddListener makes a new helper.
  engine::DestroyImmediate(Messenger::helper()->gameObject());
  EXPECT_THAT(Messenger::eventTable(), IsEmpty());
  Messenger::AddListener("a", &FreeHear);
  EXPECT_NE(Messenger::helper(), nullptr);
}

TEST_F(MessengerTest, OnceQuittingNoHelperIsMadeButListenersAreStillAdded) {
  // Quits before the first listener is added, since an earlier AddListener would already have made
  // a helper.
  world().Quit();
  EXPECT_TRUE(MessengerHelper::isQuitingApplication());
  Messenger::AddListener("late", &FreeHear);
  EXPECT_EQ(Messenger::helper(), nullptr);
  Messenger::Broadcast("late", 1);
  EXPECT_THAT(FreeJournal(), ElementsAre("free:1"));
}

class MessengerSceneTest : public MessengerTest {
 protected:
  MessengerSceneTest() {
    world().scenes().Register("Home", [] {});
    world().scenes().Register("Duel", [] {});
  }
  // The object stays inactive until the message and the listener are in place, so the trigger is
  // first enabled with its key known.
  MessengerMessageEventTrigger* MakeTrigger(const char* name, const char* message) {
    auto* go = Make(name);
    go->SetActive(false);
    auto* trigger = go->AddComponent<MessengerMessageEventTrigger>();
    trigger->message = message;
    // Captures the name as a bare pointer, so callers must pass text that outlives the trigger,
    // such as a literal.
    trigger->onReceive.AddListener(
        [this, name](const std::any& data) { journal.push_back(std::string(name) + ":" + Messenger::DataText(data)); });
    go->SetActive(true);
    return trigger;
  }
};

TEST_F(MessengerSceneTest, UnloadingTheHelpersSceneDropsListenersAndTriggersListenAgain) {
  ASSERT_TRUE(world().scenes().LoadScene("Home").ok());
  Ear* ordinary = MakeEar("ordinary");
  // Both listeners survive the coming load, so a difference between them cannot come from one
  // being destroyed.
  world().DontDestroyOnLoad(ordinary->gameObject());
  Messenger::AddListener("saved", ordinary, &Ear::Hear);
  auto* kept = MakeTrigger("kept", "saved");
  world().DontDestroyOnLoad(kept->gameObject());
  ASSERT_NE(Messenger::helper(), nullptr);
  EXPECT_EQ(Messenger::helper()->gameObject()->scene().name(), "Home");

  // This load replaces "Home" and takes the helper along, which drops the ear's registration
  // although the ear is alive. The trigger registers again, and exactly once, so "kept:1" is the
  // whole journal.
  ASSERT_TRUE(world().scenes().LoadScene("Duel").ok());
  Messenger::Broadcast("saved", 1);
  EXPECT_THAT(journal, ElementsAre("kept:1"));
  ASSERT_NE(Messenger::helper(), nullptr);
  EXPECT_EQ(Messenger::helper()->gameObject()->scene().name(), "Duel");
  EXPECT_EQ(HelperObjects(), 1);

  // An additive load keeps the helper, so nobody listens twice.
  journal.clear();
  ASSERT_TRUE(world().scenes().LoadScene("Home", engine::LoadSceneMode::Additive).ok());
  Messenger::Broadcast("saved", 2);
  EXPECT_THAT(journal, ElementsAre("kept:2"));
}

TEST_F(MessengerSceneTest, ATriggerListensWhileEnabledAndLogsWhatItReceives) {
  auto* asset = world().resources().Create<MessengerMessageAsset>("door_opened");
  auto* trigger = MakeTrigger("door", "ignored");
  // The asset is set between disabling and enabling, so the trigger leaves "ignored" and then
  // registers under the asset's key.
  trigger->SetEnabled(false);
  trigger->messageAsset = asset;
  trigger->logInfo = true;
  trigger->SetEnabled(true);
  // The asset's key wins over the message text, which still holds "ignored".
  EXPECT_EQ(trigger->Message(), "door_opened");

  asset->Broadcast(std::string("north"));
  Messenger::Broadcast("ignored", 0, MessengerMode::DONT_REQUIRE_LISTENER);
  EXPECT_THAT(journal, ElementsAre("door:north"));
  // One entry for two broadcasts: the one sent to "ignored" reached nobody and was not logged.
  ASSERT_EQ(logs().entries().size(), 1u);
  EXPECT_EQ(logs().entries()[0].message, "Messenger message received: door_opened, data = north");
  EXPECT_EQ(logs().entries()[0].contextId, trigger->GetInstanceID());

  trigger->SetEnabled(false);
  asset->Broadcast();
  EXPECT_THAT(journal, ElementsAre("door:north"));
  EXPECT_FALSE(HasKey("door_opened"));
}

TEST_F(MessengerSceneTest, AssetsAndBroadcastersSendTheirKeyWithoutRequiringListeners) {
  auto* asset = world().resources().Create<MessengerMessageAsset>("gate");
  EXPECT_EQ(MessengerMessageAsset::KeyOf(asset), "gate");
  // A null asset gives an empty key, so callers need no check of their own.
  EXPECT_EQ(MessengerMessageAsset::KeyOf(nullptr), "");
  asset->Broadcast(3);  // no listener yet, nothing required

  MakeTrigger("gate", "gate");
  auto* thing = Make("Thing");
  asset->Broadcast();
  asset->Broadcast(std::string("text"));
  asset->Broadcast(3);
  asset->Broadcast(0.5f);
  asset->Broadcast(thing);
  // Scene bindings reach the same broadcasts by message name.
  EXPECT_TRUE(asset->ReceiveMessage("Broadcast", std::any(std::string("bound"))));
  auto* broadcaster = Make("broadcaster")->AddComponent<MessengerMessageBroadcaster>();
  // A bound argument may be the key itself or an asset that carries it. Both end at "gate" without
  // data and account for the last two "gate:null" entries.
  broadcaster->ReceiveMessage("Broadcast", std::any(std::string("gate")));
  broadcaster->ReceiveMessage("Broadcast", std::any(engine::Ref<engine::Object>(asset)));
  broadcaster->Broadcast("unheard");
  EXPECT_THAT(journal, ElementsAre("gate:null", "gate:text", "gate:3", "gate:0.5", "gate:Thing (GameObject)",
                                   "gate:bound", "gate:null", "gate:null"));
  EXPECT_THAT(logs().Lines(), IsEmpty());
}

}  // namespace
}  // namespace wx
