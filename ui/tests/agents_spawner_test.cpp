/*
 * Tests how a list of actors becomes live entries and how removed entries leave. The base fixture
 * builds one prefab with agents on the root and on a label, and writes both notices of the spawner
 * as text into counts. The tests call Spawn or SpawnOnlyDifference, read back through Shown or
 * Rows which actor each entry carries, and Tick before checking that a dropped entry is gone. A
 * derived fixture tries removal by delay, by transition and by message; the last one tests the
 * component that destroys a hidden object without any spawner.
 */
#include "ui/agents/agents_spawner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/testing/fixture.h"
#include "framework/agents/agent_behaviour.h"
#include "motion/spawn/template_spawner.h"
#include "transitions/destroy_when_transition_out_completed.h"
#include "transitions/simple_transition_manager.h"
#include "ui/buttons/button_extended.h"

namespace wx {
namespace {

using engine::GameObject;
using engine::Ref;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Actors of both kinds: scene objects, matched by identity, and plain records, matched by their
// fields.
class Mage : public engine::Behaviour {};
// Its Actor() is a Ref<Mage>, while that of RowAgent below is a shared_ptr<Row>, so the readers of
// the two kinds differ.
class MageAgent : public AgentBehaviour<Mage> {};
struct Row {
  std::string player;
  int score = 0;
  // Compares player and score: {"Bo", 20} and {"Bo", 25} are two different actors although the
  // player is the same.
  bool operator==(const Row&) const = default;
};
class RowAgent : public AgentBehaviour<Row> {};

class AgentsSpawnerTest : public engine::testing::EngineTest {
 protected:
  // The listeners are added before any spawn, so counts holds the notices from the very first call
  // on, in the order they are raised.
  AgentsSpawnerTest() {
    // An entry: the agent on its root and on a label below it, a button on the label.
    entry = world().resources().CreateAt<engine::Prefab>("Ui/entry", "entry", [](GameObject& root) {
      root.AddComponent<MageAgent>();
      root.AddComponent<RowAgent>();
      GameObject* label = GameObject::Create("Label", &root);
      label->AddComponent<MageAgent>();
      label->AddComponent<RowAgent>();
      label->AddComponent<ButtonExtended>();
    });
    GameObject* list = Make("List");
    templates = list->AddComponent<TemplateSpawner>();
    templates->template_ = entry;
    spawner = list->AddComponent<AgentsSpawner>();
    spawner->onAgentsCountChanged.AddListener([this](int n) { counts.push_back("count " + std::to_string(n)); });
    spawner->onHasAgentChanged.AddListener([this](bool any) { counts.push_back(any ? "some" : "none"); });
  }
  // Makes new objects on each call: Mages({"Jin"}) called twice gives two different actors of the
  // same name. Tests that need the same actor again keep the returned vector.
  std::vector<Ref<Mage>> Mages(std::initializer_list<const char*> names) {
    std::vector<Ref<Mage>> out;
    for (const char* name : names) out.emplace_back(Make(name)->AddComponent<Mage>());
    return out;
  }
  // The actor of each live instance's root agent and of its label's, "-" for none.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const Ref<GameObject>& instance : spawner->AgentSceneObjects()) {
      auto name = [](const Ref<Mage>& mage) { return mage ? mage->name() : std::string("-"); };
      // A root without its agent reads as "-". The label has no such check, so each entry read
      // here must have a child "Label" with a MageAgent.
      const Ref<Mage> own =
          instance->GetComponent<MageAgent>() ? instance->GetComponent<MageAgent>()->Actor() : nullptr;
      out.push_back(name(own) + "/" +
                    name(instance->transform()->Find("Label")->gameObject()->GetComponent<MageAgent>()->Actor()));
    }
    return out;
  }
  // Reads the root's agent only, as player and score, such as "Ann 30".
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (const Ref<GameObject>& instance : spawner->AgentSceneObjects()) {
      const std::shared_ptr<Row> row = instance->GetComponent<RowAgent>()->Actor();
      out.push_back(row ? row->player + " " + std::to_string(row->score) : "-");
    }
    return out;
  }
  engine::Prefab* entry = nullptr;
  TemplateSpawner* templates = nullptr;
  AgentsSpawner* spawner = nullptr;
  std::vector<std::string> counts;
};

TEST_F(AgentsSpawnerTest, SpawnBuildsOneEntryPerActorAnew) {
  const std::vector<Ref<Mage>> mages = Mages({"Jin", "Mu", "Shui"});
  spawner->Spawn<Mage>({mages[0], mages[1]});
  EXPECT_THAT(Shown(), ElementsAre("Jin/Jin", "Mu/Mu"));
  EXPECT_THAT(counts, ElementsAre("count 2", "some"));
  const std::vector<Ref<GameObject>> first = spawner->AgentSceneObjects();

  // Again two actors, so neither notice is raised, although one of the actors is another.
  spawner->Spawn<Mage>({mages[2], mages[0]});
  EXPECT_THAT(Shown(), ElementsAre("Shui/Shui", "Jin/Jin"));
  // Jin moved from place 0 to place 1, so this compares the two entries made for the same actor.
  EXPECT_NE(spawner->AgentSceneObjects()[1], first[0]);  // every entry is new
  EXPECT_THAT(counts, ElementsAre("count 2", "some"));   // the count did not change
  Tick();
  EXPECT_FALSE(first[0]);
  EXPECT_FALSE(first[1]);

  spawner->Spawn<Mage>({});
  EXPECT_THAT(spawner->AgentSceneObjects(), IsEmpty());
  EXPECT_THAT(counts, ElementsAre("count 2", "some", "count 0", "none"));
}

TEST_F(AgentsSpawnerTest, TheFirstCallAlwaysReportsTheCountAndAMissingTemplateSpawnsNothing) {
  // There were no entries before and there are none after, yet the first call still raises both
  // notices.
  spawner->Spawn<Mage>({});
  EXPECT_THAT(counts, ElementsAre("count 0", "none"));
  templates->template_ = nullptr;
  spawner->Spawn<Mage>(Mages({"Jin"}));
  // First the template is null, then the whole template spawner is gone. Neither call may change
  // the list, raise a notice or log a warning.
  engine::DestroyImmediate(templates);
  spawner->SpawnOnlyDifference<Mage>(Mages({"Mu"}));
  EXPECT_THAT(spawner->AgentSceneObjects(), IsEmpty());
  EXPECT_THAT(counts, ElementsAre("count 0", "none"));
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), IsEmpty());
}

TEST_F(AgentsSpawnerTest, SpawnOnlyDifferenceKeepsTheEntriesOfActorsThatStay) {
  const std::vector<Ref<Mage>> mages = Mages({"Jin", "Mu", "Shui"});
  spawner->SpawnOnlyDifference<Mage>({mages[0], mages[1]});
  const std::vector<Ref<GameObject>> first = spawner->AgentSceneObjects();
  // Drops the notices of the first spawn, so the checks below see only what the later calls raise.
  counts.clear();

  // The same two actors the other way round: the entries stay in their old order, Jin then Mu, and
  // the list given does not reorder them.
  spawner->SpawnOnlyDifference<Mage>({mages[1], mages[0]});
  EXPECT_EQ(spawner->AgentSceneObjects(), first);
  EXPECT_THAT(counts, IsEmpty());

  // Kept ones stay in order, new ones come after them; an actor listed twice gets two entries.
  spawner->SpawnOnlyDifference<Mage>({mages[2], mages[1], mages[1]});
  // Jin's entry goes and Mu's is kept in front; Shui and the second Mu follow in the order of the
  // list. Two entries become three, and "some" is raised along with the count even though there
  // were entries before.
  EXPECT_THAT(Shown(), ElementsAre("Mu/Mu", "Shui/Shui", "Mu/Mu"));
  EXPECT_EQ(spawner->AgentSceneObjects()[0], first[1]);
  EXPECT_THAT(counts, ElementsAre("count 3", "some"));
  Tick();
  EXPECT_FALSE(first[0]);

  // An entry destroyed by others is dropped; one whose root lost its agent goes.
  engine::DestroyImmediate(spawner->AgentSceneObjects()[1].get());
  // The entries were Mu, Shui, Mu. Shui's has just been destroyed, and the first Mu now loses its
  // root agent.
  const Ref<GameObject> bare = spawner->AgentSceneObjects()[0];
  engine::DestroyImmediate(bare->GetComponent<MageAgent>());
  // Only the second Mu entry can still be matched, so it is kept and Shui gets a new one behind
  // it.
  spawner->SpawnOnlyDifference<Mage>({mages[1], mages[2]});
  EXPECT_THAT(Shown(), ElementsAre("Mu/Mu", "Shui/Shui"));
  Tick();
  EXPECT_FALSE(bare);
}

TEST_F(AgentsSpawnerTest, PlainRecordsMatchByTheirFields) {
  spawner->SpawnOnlyDifference<Row>({std::make_shared<Row>(Row{"Ann", 30}), std::make_shared<Row>(Row{"Bo", 20})});
  const std::vector<Ref<GameObject>> first = spawner->AgentSceneObjects();
  // A fresh leaderboard read: equal records keep their rows, a changed score gets a new one.
  spawner->SpawnOnlyDifference<Row>({std::make_shared<Row>(Row{"Ann", 30}), std::make_shared<Row>(Row{"Bo", 25})});
  EXPECT_THAT(Rows(), ElementsAre("Ann 30", "Bo 25"));
  // Both records of Ann are separate allocations, so a kept row shows that the contents are
  // compared and not the pointers.
  EXPECT_EQ(spawner->AgentSceneObjects()[0], first[0]);
  EXPECT_NE(spawner->AgentSceneObjects()[1], first[1]);
}

TEST_F(AgentsSpawnerTest, InactiveAgentsGetTheActorOnlyWhenAsked) {
  world().resources().CreateAt<engine::Prefab>("Ui/hidden label", "hidden", [](GameObject& root) {
    root.AddComponent<MageAgent>();
    GameObject* label = GameObject::Create("Label", &root);
    label->AddComponent<MageAgent>();
    label->SetActive(false);
  });
  templates->SetTemplateFromResources("Ui/hidden label");
  spawner->Spawn<Mage>(Mages({"Jin"}));
  // Mu is not Jin, so the next call builds a new entry, and its hidden label is filled with the
  // flag already on.
  spawner->setActorIncludeInactive = true;
  spawner->SpawnOnlyDifference<Mage>(Mages({"Mu"}));
  auto label = [](const Ref<GameObject>& instance) {
    const Ref<Mage> mage = instance->transform()->Find("Label")->gameObject()->GetComponent<MageAgent>()->Actor();
    return mage ? mage->name() : std::string("-");
  };
  // Stops the test when there is no entry, before index 0 is read.
  ASSERT_EQ(spawner->AgentSceneObjects().size(), 1u);
  EXPECT_EQ(label(spawner->AgentSceneObjects()[0]), "Mu");
  spawner->setActorIncludeInactive = false;
  // A new entry is needed here too: a kept one would still show the actor its label got earlier.
  spawner->Spawn<Mage>(Mages({"Shui"}));
  EXPECT_EQ(label(spawner->AgentSceneObjects()[0]), "-");
}

// Keeps a Ref to the entry before the empty Spawn takes it off the list, so each test can watch if
// and when the object itself dies.
class DestroyMethodTest : public AgentsSpawnerTest {
 protected:
  using Method = AgentsSpawner::DestroyMethod::MethodType;
  // One entry spawned, then removed by the method.
  Ref<GameObject> SpawnAndRemove(const std::function<void(GameObject&)>& prepare = nullptr) {
    spawner->Spawn<Mage>(Mages({"Jin"}));
    Ref<GameObject> instance = spawner->AgentSceneObjects()[0];
    // Works on the live instance and not on the prefab, so what one test adds does not reach later
    // entries.
    if (prepare) prepare(*instance);
    spawner->Spawn<Mage>({});
    // The entry leaves the list at once, even when its object lives on for a delay or for good.
    EXPECT_THAT(spawner->AgentSceneObjects(), IsEmpty());
    return instance;
  }
};

TEST_F(DestroyMethodTest, DestroyAfterTheDelay) {
  spawner->destroyMethod.delay = 0.5f;
  Ref<GameObject> instance = SpawnAndRemove();
  // 0.4 s is short of the 0.5 s delay; the next 0.2 s make 0.6 s and pass it.
  RunFor(0.4f);
  EXPECT_TRUE(instance);
  RunFor(0.2f);
  EXPECT_FALSE(instance);
}

TEST_F(DestroyMethodTest, TransitionOutPlaysTheEntryOutAndDestroysItOnceOut) {
  spawner->destroyMethod.method = Method::TransitionOut;
  Ref<GameObject> instance = SpawnAndRemove([](GameObject& entry) {
    auto* transition = entry.AddComponent<SimpleTransitionManager>();
    // Put in at once, as the manager starts out hidden and would otherwise have nothing to play
    // out. The delay then holds the way out open for 0.5 s.
    transition->TransitionIn(true);
    transition->delayOut = 0.5f;
  });
  // The state changes when the entry is removed, not when the delay is over.
  EXPECT_EQ(instance->GetComponent<SimpleTransitionManager>()->State(), TransitionManager::StateTypes::TransitionOut);
  RunFor(0.4f);
  EXPECT_TRUE(instance);
  RunFor(0.2f);
  EXPECT_FALSE(instance);

  // An entry that is already hidden (and so switched off) goes at once.
  instance = SpawnAndRemove([](GameObject& entry) { entry.AddComponent<SimpleTransitionManager>(); });
  Tick();
  EXPECT_FALSE(instance);

  // Without destroyAfterOut it only hides.
  spawner->destroyMethod.destroyAfterOut = false;
  // No delayOut is set on this one, so a single Tick is enough for it to be out.
  instance =
      SpawnAndRemove([](GameObject& entry) { entry.AddComponent<SimpleTransitionManager>()->TransitionIn(true); });
  Tick();
  // Must hold before the next line uses the object: switched off, but still alive.
  ASSERT_TRUE(instance);
  EXPECT_FALSE(instance->activeSelf());
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), IsEmpty());
}

TEST_F(DestroyMethodTest, TransitionOutWithoutATransitionManagerLeavesTheEntryAndSaysSo) {
  spawner->destroyMethod.method = Method::TransitionOut;
  Ref<GameObject> instance = SpawnAndRemove();
  Tick();
  // The object must still be there, since the expected warning is built from its ToString().
  ASSERT_TRUE(instance);
  EXPECT_TRUE(instance->activeSelf());
  EXPECT_EQ(logs().Texts(engine::LogType::Warning),
            std::vector<std::string>{instance->ToString() +
                                     " has no TransitionManager, cannot destroy it by method TransitionOut."});
}

TEST_F(DestroyMethodTest, SendMessageTellsTheEntryOrItsNamedChildAndLeavesTheRestToIt) {
  spawner->destroyMethod.method = Method::SendMessage;
  spawner->destroyMethod.message = "OnClicked";
  struct Case {
    std::string target;
    const char* clicked;
    bool warned;
  };
  // The entry's own name is found first: the entry itself, without a warning.
  const Case cases[] = {
      {"Label", "Label", false}, {"", "entry", false}, {"*", "entry", false}, {"Nowhere", "entry", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    // Each case must see only its own warnings, not those of the case before.
    logs().Clear();
    std::vector<std::string> clicked;
    Ref<GameObject> instance = SpawnAndRemove([&](GameObject& entry) {
      if (c.target == "*")
        spawner->destroyMethod.messageTargetName = entry.name();
      else
        spawner->destroyMethod.messageTargetName = c.target;
      // The root gets a button as well, so both possible receivers can record a click. Exactly one
      // record shows that the message did not go to both.
      entry.AddComponent<ButtonExtended>();
      for (ButtonExtended* button : entry.GetComponentsInChildren<ButtonExtended>())
        button->Clicked.Add(
            [&clicked, button](GenericButton*) { clicked.push_back(button->name() == "Label" ? "Label" : "entry"); });
    });
    Tick();
    // Nobody answers the message by destroying the entry, so it has to be alive after the frame.
    ASSERT_TRUE(instance);
    EXPECT_THAT(clicked, ElementsAre(c.clicked));
    const std::vector<std::string> warnings = logs().Texts(engine::LogType::Warning);
    if (c.warned) {
      EXPECT_EQ(warnings, std::vector<std::string>{instance->ToString() +
                                                   " has no child named Nowhere, send message to root instead."});
    } else {
      EXPECT_THAT(warnings, IsEmpty());
    }
  }
}

class DestroyWhenTransitionOutCompletedTest : public engine::testing::EngineTest {};

TEST_F(DestroyWhenTransitionOutCompletedTest, DestroysItsObjectOnceHiddenOrAtOnceWhenAlreadyHidden) {
  GameObject* shown = Make("Shown");
  auto* transition = shown->AddComponent<SimpleTransitionManager>();
  transition->TransitionIn(true);
  transition->delayOut = 0.25f;
  shown->AddComponent<DestroyWhenTransitionOutCompleted>();
  const Ref<GameObject> shownRef = shown;
  // While the manager is in, the component only waits.
  Tick();
  EXPECT_TRUE(shownRef);
  transition->TransitionOut();
  // 0.125 s is short of the 0.25 s delay; with the 0.25 s that follow, 0.375 s have passed.
  RunFor(0.125f, 0.125f);
  EXPECT_TRUE(shownRef);
  RunFor(0.25f, 0.125f);
  EXPECT_FALSE(shownRef);

  // Hidden already when it wakes.
  GameObject* hidden = Make("Hidden");
  // Hidden, and left on: a manager that does not switch its object.
  hidden->AddComponent<SimpleTransitionManager>()->autoActivate = false;
  // The manager was added with autoActivate still at its default, so the object is switched on by
  // hand, for the component added below to wake.
  hidden->SetActive(true);
  const Ref<GameObject> hiddenRef = hidden;
  ASSERT_TRUE(hidden->GetComponent<SimpleTransitionManager>()->IsStateOut());
  hidden->AddComponent<DestroyWhenTransitionOutCompleted>();
  Tick();
  EXPECT_FALSE(hiddenRef);

  // Without a manager nothing happens.
  const Ref<GameObject> plain = Make("Plain");
  plain->AddComponent<DestroyWhenTransitionOutCompleted>();
  Tick();
  EXPECT_TRUE(plain);
}

}  // namespace
}  // namespace wx
