/*
 * Checks how agents store an actor, report its replacement and push it down an object tree. Small
 * agent types cover a plain agent, one with a default actor, one that displays its actor and one
 * whose actor is a plain record. A log fed by the agents' change events records who changed and
 * what was stored before. The push tests share one tree and clear that log between steps, so each
 * expectation covers a single push.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "framework/agents/agent_behaviour.h"
#include "framework/agents/agent_info_sync_base.h"

namespace wx {
namespace {

using engine::Ref;

class Mage : public engine::Behaviour {};
class Staff : public engine::Behaviour {};

class MageAgent : public AgentBehaviour<Mage> {};

// Falls back to the mage on its own object.
class OwnMageAgent : public AgentBehaviour<Mage> {
 public:
  Ref<Mage> DefaultActor() const override { return GetComponent<Mage>(); }
};

class MageInfo : public AgentInfoSyncBase<Mage> {
 public:
  std::vector<std::string> shown;

 protected:
  // Adds one entry per sync, so the length of the list also shows how often a sync ran.
  void SyncInfo() override { shown.push_back(Actor() ? Actor()->name() : "none"); }
};

struct Spell {
  int power = 0;
};
class SpellAgent : public AgentBehaviour<Spell> {};

// Records every ActorChanged of the agents it watches: the agent's object name and the previous
// actor.
struct ChangeLog {
  struct Change {
    std::string agent;
    Ref<Mage> previous;
  };
  std::vector<Change> changes;
  void Watch(AgentBehaviour<Mage>* agent) {
    // The listener keeps a pointer to this log, so the log must stay in place while a watched
    // agent can still raise its event.
    agent->ActorChanged.Add([this](AgentBehaviour<Mage>* source, Ref<Mage> previous) {
      changes.push_back({source->name(), previous});
    });
  }
  // Names are in the order of the events. Agents on one object share its name, so a repeated name
  // stands for two agents.
  std::vector<std::string> Agents() const {
    std::vector<std::string> out;
    for (const auto& c : changes) out.push_back(c.agent);
    return out;
  }
};

class AgentsTest : public engine::testing::EngineTest {
 protected:
  Mage* MakeMage(const std::string& name) { return Make(name)->AddComponent<Mage>(); }
  ChangeLog log;
};

TEST_F(AgentsTest, SettingTheSameActorAgainRaisesNothing) {
  auto* agent = Make("agent")->AddComponent<MageAgent>();
  log.Watch(agent);
  agent->SetActor(nullptr);
  EXPECT_TRUE(log.changes.empty()) << "none on an agent that never had an actor is no change";

  Mage* mage = MakeMage("mage");
  agent->SetActor(mage);
  agent->SetActor(mage);
  ASSERT_EQ(log.changes.size(), 1u);
  EXPECT_EQ(log.changes[0].previous, nullptr);
  EXPECT_EQ(agent->Actor(), mage);
}

TEST_F(AgentsTest, ADestroyedPreviousActorIsReportedAsItself) {
  auto* agent = Make("agent")->AddComponent<MageAgent>();
  // Held as a Ref, not a raw pointer, because its identity is still compared after the object is
  // destroyed.
  Ref<Mage> first = MakeMage("first");
  agent->SetActor(first);
  engine::DestroyImmediate(first.get());
  EXPECT_EQ(agent->Actor(), nullptr) << "a destroyed actor reads as the default, none here";
  EXPECT_TRUE(agent->actor.IsAssigned()) << "and stays stored";

  log.Watch(agent);
  Mage* second = MakeMage("second");
  agent->SetActor(second);
  ASSERT_EQ(log.changes.size(), 1u);
  const Ref<Mage>& previous = log.changes[0].previous;
  // A Ref to a destroyed object tests false yet still equals another Ref to the same object, so a
  // listener must not take a false previous actor for one that was never set.
  EXPECT_FALSE(previous);
  EXPECT_TRUE(previous == first) << "the very object that was stored, though destroyed";
  EXPECT_EQ(previous.id(), first.id());
}

TEST_F(AgentsTest, TheDefaultActorIsReadEachTimeAndNeverStored) {
  auto* go = Make("hero");
  auto* agent = go->AddComponent<OwnMageAgent>();
  EXPECT_EQ(agent->Actor(), nullptr);
  Mage* own = go->AddComponent<Mage>();
  EXPECT_EQ(agent->Actor(), own) << "asked again on every read";
  EXPECT_FALSE(agent->actor.IsAssigned());

  log.Watch(agent);
  // Actor() returns the same mage before and after this call. The comparison is made on the stored
  // field, which goes from unassigned to own, so the event is raised with an unassigned previous
  // actor.
  agent->SetActor(own);
  ASSERT_EQ(log.changes.size(), 1u) << "storing the default is a change";
  EXPECT_FALSE(log.changes[0].previous.IsAssigned());
}

TEST_F(AgentsTest, TheUntypedSetterClearsTheActorForAnotherType) {
  auto* go = Make("agent");
  auto* agent = go->AddComponent<MageAgent>();
  Mage* mage = MakeMage("mage");
  agent->SetActorAsObject(Ref<engine::Object>(mage));
  EXPECT_EQ(agent->Actor(), mage);
  EXPECT_EQ(agent->ActorAsObject(), mage);

  log.Watch(agent);
  // A Staff is not a Mage, so the agent ends up with no actor instead of keeping the old one, and
  // the loss is reported like any other change.
  agent->SetActorAsObject(Ref<engine::Object>(go->AddComponent<Staff>()));
  EXPECT_EQ(agent->Actor(), nullptr);
  ASSERT_EQ(log.changes.size(), 1u);
  EXPECT_EQ(log.changes[0].previous, mage);
}

TEST_F(AgentsTest, PlainRecordActorsAreComparedByIdentity) {
  auto* agent = Make("agent")->AddComponent<SpellAgent>();
  int changes = 0;
  agent->ActorChanged.Add([&](AgentBehaviour<Spell>*, std::shared_ptr<Spell>) { ++changes; });
  auto spell = std::make_shared<Spell>();
  agent->SetActor(spell);
  agent->SetActor(spell);
  // The copy has the same power but a different address. The three calls therefore give two
  // changes: none to spell, nothing for the repeat, then spell to the copy.
  agent->SetActor(std::make_shared<Spell>(*spell));
  EXPECT_EQ(changes, 2) << "an equal copy is another actor";
}

// root (pusher, sibling agent)
//   active child (agent, disabled agent)
//   inactive child (agent)
//     grandchild (agent)
class AgentsPushTest : public AgentsTest {
 protected:
  void SetUp() override {
    root = Make("root");
    pusher = root->AddComponent<MageAgent>();
    sibling = root->AddComponent<MageAgent>();
    auto* active = Make("active", root);
    activeAgent = active->AddComponent<MageAgent>();
    disabledAgent = active->AddComponent<MageAgent>();
    disabledAgent->SetEnabled(false);
    auto* inactive = Make("inactive", root);
    inactiveAgent = inactive->AddComponent<MageAgent>();
    grandchildAgent = Make("grandchild", inactive)->AddComponent<MageAgent>();
    // Switched off after its agents exist. The grandchild is not switched off itself, but counts
    // as inactive through its parent.
    inactive->SetActive(false);
    for (auto* agent : {pusher, sibling, activeAgent, disabledAgent, inactiveAgent, grandchildAgent}) log.Watch(agent);
    // Made outside the tree, so the pushes under root do not pass over the mage's own object.
    mage = MakeMage("mage");
  }
  engine::GameObject* root = nullptr;
  MageAgent *pusher = nullptr, *sibling = nullptr, *activeAgent = nullptr, *disabledAgent = nullptr,
            *inactiveAgent = nullptr, *grandchildAgent = nullptr;
  Mage* mage = nullptr;
};

TEST_F(AgentsPushTest, ThePushSkipsInactiveObjectsUnlessAsked) {
  pusher->SetActor(mage);
  // Drops the pusher's own change, so that the log holds just what the push reaches.
  log.changes.clear();

  pusher->SetActorToChildren(false);
  EXPECT_EQ(log.Agents(), (std::vector<std::string>{"root", "active", "active"}))
      << "the sibling, then the enabled and the disabled agent; never the pusher";
  EXPECT_EQ(disabledAgent->Actor(), mage);
  EXPECT_EQ(inactiveAgent->Actor(), nullptr);

  log.changes.clear();
  // The agents reached by the first push already hold mage and stay silent, so only the inactive
  // branch is logged.
  pusher->SetActorToChildren(true);
  EXPECT_EQ(log.Agents(), (std::vector<std::string>{"inactive", "grandchild"}));
  EXPECT_EQ(grandchildAgent->Actor(), mage);
}

TEST_F(AgentsPushTest, ThePushGivesTheDefaultActorWhenNoneIsStored) {
  auto* go = Make("defaulting", root);
  Mage* own = go->AddComponent<Mage>();
  auto* agent = go->AddComponent<OwnMageAgent>();
  auto* below = Make("below", go)->AddComponent<MageAgent>();
  // The pushing agent hands on what Actor() returns, here its own mage, without storing it in its
  // field.
  agent->SetActorToChildren();
  EXPECT_EQ(below->Actor(), own);
  EXPECT_FALSE(agent->actor.IsAssigned());
}

TEST_F(AgentsPushTest, TheStaticPushIncludesTheRootsOwnAgents) {
  // No agent is the pusher here, so both agents on root receive the actor. The order is parent
  // before child, and on one object the order in which the components were added.
  AgentBehaviour<Mage>::SetActorToChildren(root->transform(), mage, true);
  EXPECT_EQ(log.Agents(), (std::vector<std::string>{"root", "root", "active", "active", "inactive", "grandchild"}));

  log.changes.clear();
  // A destroyed root and a null root must both do nothing. The agents hold mage by now, so a push
  // of none that reached them would show up in the log.
  Ref<engine::Transform> gone = Make("gone")->transform();
  engine::DestroyImmediate(gone->gameObject());
  IAgent<Mage>::SetActorToChildren(gone, nullptr, true);
  IAgent<Mage>::SetActorToChildren(nullptr, nullptr, true);
  EXPECT_TRUE(log.changes.empty());
}

TEST_F(AgentsPushTest, AnAgentDestroyedDuringThePushIsSkipped) {
  // Destroys the next agent on the same object in the middle of the push. The sibling and the
  // active agent are logged, and the destroyed one must be passed over without being touched.
  activeAgent->ActorChanged.Add([this](AgentBehaviour<Mage>*, Ref<Mage>) { engine::DestroyImmediate(disabledAgent); });
  pusher->SetActor(mage);
  log.changes.clear();
  pusher->SetActorToChildren(false);
  EXPECT_EQ(log.Agents(), (std::vector<std::string>{"root", "active"}));
}

TEST_F(AgentsTest, AnInfoSyncShowsItsActorOnEnableAndOnChangesWhileActive) {
  auto* go = Make("info");
  auto* info = go->AddComponent<MageInfo>();
  // Adding the component to an active object enables it, which already runs one sync without an
  // actor.
  EXPECT_EQ(info->shown, (std::vector<std::string>{"none"}));

  info->SetActor(MakeMage("first"));
  EXPECT_EQ(info->shown, (std::vector<std::string>{"none", "first"}));

  go->SetActive(false);
  int raised = 0;
  info->ActorChanged.Add([&](AgentBehaviour<Mage>*, Ref<Mage>) { ++raised; });
  info->SetActor(MakeMage("second"));
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(info->shown.size(), 2u) << "no sync while inactive";
  // Enabling again shows the actor that was set meanwhile, with one sync for the missed change.
  go->SetActive(true);
  EXPECT_EQ(info->shown, (std::vector<std::string>{"none", "first", "second"}));
}

}  // namespace
}  // namespace wx
