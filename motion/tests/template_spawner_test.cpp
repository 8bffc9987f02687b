#include "motion/spawn/template_spawner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/testing/fixture.h"
#include "framework/numbers/float_behaviour.h"
#include "motion/spawn/detach_from_parent.h"
#include "motion/spawn/template_random_spawner.h"

namespace wx {
namespace {

using engine::GameObject;
using engine::LogType;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

// A tile of a board: what its Awake saw of its own pose and parent.
class Tile : public engine::Behaviour {
 public:
  void Awake() override {
    awakePosition = transform()->position();
    awakeParent = transform()->parent();
  }
  Vector3 awakePosition;
  Ref<engine::Transform> awakeParent;
};

class TemplateSpawnerTest : public engine::testing::EngineTest {
 protected:
  TemplateSpawnerTest() {
    tile = world().resources().CreateAt<engine::Prefab>("Tiles/element", "tile", [](GameObject& root) {
      root.AddComponent<Tile>();
      root.transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    });
    spawner = Make("board")->AddComponent<TemplateSpawner>();
    spawner->template_ = tile;
  }
  // The objects directly under a transform (the scene root when none).
  std::vector<GameObject*> ChildrenOf(engine::Transform* parent) {
    std::vector<GameObject*> out;
    for (GameObject* object : world().gameObjects())
      if (object && object->transform()->parent() == parent) out.push_back(object);
    return out;
  }
  engine::Prefab* tile = nullptr;
  TemplateSpawner* spawner = nullptr;
};

TEST_F(TemplateSpawnerTest, AnInstanceIsPlacedAndAnnouncedBeforeTheSpawnReturns) {
  spawner->transform()->SetPosition({2, 0, 1});
  spawner->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  std::vector<std::string> heard;
  spawner->Spawned.Add([&](TemplateSpawner* from, GameObject* instance) {
    EXPECT_EQ(from, spawner);
    heard.push_back("Spawned " + instance->name());
  });
  spawner->onInstantiate.AddListener([&](const Ref<engine::Transform>& instance) {
    heard.push_back("onInstantiate " + instance->gameObject()->name());
  });

  GameObject* instance = spawner->Spawn();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"Spawned tile(Clone)", "onInstantiate tile(Clone)"}));
  EXPECT_EQ(instance->transform()->parent(), spawner->transform()) << "no base parent: the spawner itself";
  auto* awake = instance->GetComponent<Tile>();
  EXPECT_EQ(awake->awakePosition, Vector3(2, 0, 1)) << "placed before it wakes";
  EXPECT_EQ(awake->awakeParent, spawner->transform());
  EXPECT_EQ(instance->transform()->rotation(), Quaternion::Euler(0, 90, 0)) << "the spawner's rotation";

  spawner->worldRotationStays = true;
  EXPECT_EQ(spawner->Spawn()->transform()->rotation(), Quaternion::Euler(0, 45, 0)) << "the template's own";
}

TEST_F(TemplateSpawnerTest, TheParentIsTheBaseParentOrItsAncestorAtTheDetachDepth) {
  GameObject* grandparent = Make("grandparent");
  GameObject* parent = Make("parent", grandparent);
  GameObject* base = Make("base", parent);
  GameObject* rootBase = Make("root base");
  struct Case {
    GameObject* base;
    int depth;
    GameObject* expected;
  };
  for (const Case c : {Case{base, 0, base}, Case{base, -3, base}, Case{base, 1, parent}, Case{base, 2, grandparent},
                       Case{base, 3, nullptr}, Case{rootBase, 1, nullptr}}) {
    SCOPED_TRACE(c.base->name() + " at depth " + std::to_string(c.depth));
    spawner->SetInstanceBaseParent(c.base);
    spawner->detachDepthFromBaseParent = c.depth;
    GameObject* instance = spawner->Spawn();
    EXPECT_EQ(instance->transform()->parent(), c.expected ? c.expected->transform() : nullptr);
  }

  // The base parent from a component, a scene object, or nothing.
  spawner->detachDepthFromBaseParent = 0;
  spawner->SetInstanceBaseParent(parent->transform());
  EXPECT_EQ(spawner->InstanceBaseParent(), parent->transform());
  spawner->SetInstanceBaseParent(base->AddComponent<Tile>());
  EXPECT_EQ(spawner->InstanceBaseParent(), base->transform());
  spawner->SetInstanceBaseParent(tile);
  EXPECT_EQ(spawner->InstanceBaseParent(), spawner->transform());
}

TEST_F(TemplateSpawnerTest, DetachFromParentWalksUpTheAncestors) {
  GameObject* b = Make("B");
  GameObject* a = Make("A", b);
  GameObject* object = Make("object", a);
  EXPECT_EQ(DetachFromParent::GetParentAfterDetach(object->transform(), 0), a->transform());
  EXPECT_EQ(DetachFromParent::GetParentAfterDetach(object->transform(), 1), b->transform());
  EXPECT_EQ(DetachFromParent::GetParentAfterDetach(object->transform(), 2), nullptr);
  EXPECT_EQ(DetachFromParent::GetParentAfterDetach(b->transform(), 0), nullptr);
  EXPECT_EQ(DetachFromParent::GetParentAfterDetach(b->transform(), 100), nullptr);
}

TEST_F(TemplateSpawnerTest, CountedSpawnsGiveOneEntryPerRequestedInstance) {
  struct Case {
    float count;
    size_t spawned;
  };
  for (const Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-1, 0}, Case{std::nanf(""), 0}}) {
    SCOPED_TRACE(c.count);
    GameObject* board = Make("row");
    spawner->SetInstanceBaseParent(board);
    spawner->Spawn(c.count);
    EXPECT_EQ(board->transform()->childCount(), static_cast<int>(c.spawned));
  }
  auto* number = Make("count")->AddComponent<FloatBehaviour>();
  number->maxValue = 10;
  number->SetValue(2.5f);
  GameObject* board = Make("icons");
  spawner->SetInstanceBaseParent(board);
  spawner->Spawn(number);
  EXPECT_EQ(board->transform()->childCount(), 2);

  const std::vector<GameObject*> row = spawner->Spawn(3);
  ASSERT_EQ(row.size(), 3u);
  EXPECT_EQ(board->transform()->GetChild(2), row[0]->transform()) << "in spawn order";
  EXPECT_TRUE(spawner->Spawn(0).empty());

  spawner->template_ = nullptr;
  int raised = 0;
  spawner->Spawned.Add([&](TemplateSpawner*, GameObject*) { ++raised; });
  EXPECT_EQ(spawner->Spawn(3), (std::vector<GameObject*>{nullptr, nullptr, nullptr}));
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(logs().entries().empty());
}

TEST_F(TemplateSpawnerTest, InstancesKeepTheTemplatesActiveStateUnlessActivated) {
  auto* hidden = world().resources().Create<engine::Prefab>(
      "hidden", [](GameObject& root) { root.AddComponent<Tile>(); }, false);
  spawner->template_ = hidden;
  EXPECT_FALSE(spawner->Spawn()->activeSelf());
  spawner->activateInstance = true;
  std::vector<bool> activeWhenHeard;
  spawner->Spawned.Add(
      [&](TemplateSpawner*, GameObject* instance) { activeWhenHeard.push_back(instance->activeSelf()); });
  Tile* found = nullptr;
  EXPECT_TRUE(spawner->Spawn(&found));
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(found->HasAwoken());
  EXPECT_EQ(activeWhenHeard, std::vector<bool>{true});
  TemplateSpawner* notThere = nullptr;
  EXPECT_FALSE(spawner->Spawn(&notThere));
  EXPECT_EQ(notThere, nullptr);
}

TEST_F(TemplateSpawnerTest, TheTemplateMayBeASceneObjectAndIsSetFromObjectsOrResources) {
  GameObject* original = Make("marker");
  original->transform()->SetPosition({9, 9, 9});
  spawner->SetTemplateAsObject(original->AddComponent<Tile>());
  EXPECT_EQ(spawner->Template(), original);
  GameObject* copy = spawner->Spawn();
  EXPECT_EQ(copy->name(), "marker(Clone)");
  EXPECT_NE(copy->GetComponent<Tile>(), nullptr);
  spawner->SetTemplateAsObject(world().resources().Create<engine::Asset>("not a template"));
  EXPECT_EQ(spawner->Template(), nullptr);

  spawner->SpawnTemplateFromResources("Tiles/element");
  EXPECT_EQ(spawner->Template(), tile);
  EXPECT_EQ(spawner->transform()->childCount(), 2);
  spawner->SetTemplateFromResources("Tiles/missing");
  EXPECT_EQ(spawner->Template(), nullptr);
  EXPECT_EQ(logs().Texts(LogType::Warning),
            std::vector<std::string>{"No template could be loaded from Resources path: Tiles/missing"});
  EXPECT_NE(spawner->SpawnTemplate(tile), nullptr);
  EXPECT_EQ(spawner->Template(), tile) << "it stays the template";
}

TEST_F(TemplateSpawnerTest, AHandlerMaySpawnAgainOrDestroyTheInstance) {
  GameObject* board = Make("board row");
  spawner->SetInstanceBaseParent(board);
  bool nested = false;
  spawner->Spawned.Add([&](TemplateSpawner* from, GameObject*) {
    if (nested) return;
    nested = true;
    from->Spawn();
  });
  EXPECT_EQ(spawner->Spawn(2).size(), 2u);
  EXPECT_EQ(board->transform()->childCount(), 3);

  spawner->Spawned.Clear();
  spawner->Spawned.Add([](TemplateSpawner*, GameObject* instance) { engine::DestroyImmediate(instance); });
  int announced = 0;
  spawner->onInstantiate.AddListener([&](const Ref<engine::Transform>&) { ++announced; });
  EXPECT_EQ(spawner->Spawn(), nullptr);
  EXPECT_EQ(announced, 0);
}

TEST_F(TemplateSpawnerTest, SpawnWhenEnabledSpawnsOnEveryEnable) {
  spawner->spawnWhenEnabled = true;
  spawner->SetEnabled(false);
  spawner->SetEnabled(true);
  spawner->SetEnabled(false);
  spawner->SetEnabled(true);
  EXPECT_EQ(spawner->transform()->childCount(), 2);
}

// ---- TemplateRandomSpawner ------------------------------------------------------------------

class TemplateRandomSpawnerTest : public TemplateSpawnerTest {
 protected:
  TemplateRandomSpawner::RandomSpawn Choice(engine::Object* what, float weight, int count = 1) {
    TemplateRandomSpawner::RandomSpawn spawn;
    spawn.template_ = what;
    spawn.SetWeight(weight);
    spawn.count = count;
    return spawn;
  }
  engine::Prefab* Named(const char* name) {
    return world().resources().Create<engine::Prefab>(name, [](GameObject&) {});
  }
  // The names of what the spawner holds, one draw per call.
  std::vector<std::string> Draws(TemplateRandomSpawner* random, int draws) {
    std::vector<std::string> names;
    for (int i = 0; i < draws; ++i) {
      random->SpawnRandomly();
      names.push_back(spawner->Template()->name());
    }
    return names;
  }
};

TEST_F(TemplateRandomSpawnerTest, AChoiceOfWeightZeroIsNeverDrawnAndAllZeroDrawsTheFirst) {
  auto* random = spawner->gameObject()->AddComponent<TemplateRandomSpawner>();
  random->defaultSpawner = spawner;
  random->randomSpawns = {Choice(Named("rock"), 1), Choice(Named("never"), 0), Choice(Named("tree"), 3)};
  int rocks = 0;
  for (const std::string& name : Draws(random, 400)) {
    ASSERT_NE(name, "never");
    rocks += name == "rock";
  }
  EXPECT_NEAR(rocks, 100, 30);
  EXPECT_FLOAT_EQ(random->GetPossibilityOf(&random->randomSpawns[2]), 0.75f);
  const TemplateRandomSpawner::RandomSpawn stranger = Choice(Named("x"), 5);
  EXPECT_FLOAT_EQ(random->GetPossibilityOf(&stranger), 0);

  random->randomSpawns[0].SetWeight(-2);
  EXPECT_FLOAT_EQ(random->randomSpawns[0].Weight(), 0);
  random->randomSpawns[2].weightScale.AddNumber(0);
  for (const std::string& name : Draws(random, 20)) EXPECT_EQ(name, "rock");
  EXPECT_FLOAT_EQ(random->GetPossibilityOf(&random->randomSpawns[0]), 0);
}

TEST_F(TemplateRandomSpawnerTest, TheDrawnChoiceSpawnsItsCountThroughItsSpawner) {
  auto* random = spawner->gameObject()->AddComponent<TemplateRandomSpawner>();
  random->defaultSpawner = spawner;
  auto* other = Make("other")->AddComponent<TemplateSpawner>();
  random->randomSpawns = {Choice(tile, 1, 3)};
  random->randomSpawns[0].overrideSpawner = other;
  int spawned = 0;
  random->onSpawnTemplates.AddListener([&] { ++spawned; });
  random->SpawnRandomly();
  EXPECT_EQ(other->transform()->childCount(), 3);
  EXPECT_EQ(spawner->transform()->childCount(), 0);
  EXPECT_EQ(other->Template(), tile);
  EXPECT_EQ(spawned, 1);

  random->randomSpawns[0].overrideSpawner = nullptr;
  random->defaultSpawner = nullptr;
  random->SpawnRandomly();
  EXPECT_EQ(spawned, 1);
  EXPECT_EQ(logs().Texts(LogType::Warning),
            std::vector<std::string>{"No defaultSpawner for board (TemplateRandomSpawner), spawn failed."});
}

TEST_F(TemplateRandomSpawnerTest, AChoiceWithNothingToSpawnLeavesEverySpawnerAlone) {
  auto* random = spawner->gameObject()->AddComponent<TemplateRandomSpawner>();
  random->defaultSpawner = spawner;
  random->randomSpawns = {Choice(Named("empty"), 1, 0)};
  int nothing = 0, spawned = 0;
  random->onSpawnNothing.AddListener([&] { ++nothing; });
  random->onSpawnTemplates.AddListener([&] { ++spawned; });
  random->SpawnRandomly();
  EXPECT_EQ(spawner->Template(), tile);
  random->randomSpawns = {Choice(nullptr, 1)};
  random->SpawnRandomly();
  random->randomSpawns.clear();
  random->SpawnRandomly();
  EXPECT_EQ(nothing, 3);
  EXPECT_EQ(spawned, 0);
  EXPECT_EQ(spawner->transform()->childCount(), 0);

  random->randomSpawns = {Choice(tile, 1)};
  random->spawnWhenEnabled = true;
  random->SetEnabled(false);
  random->SetEnabled(true);
  EXPECT_EQ(spawner->transform()->childCount(), 1);
}

}  // namespace
}  // namespace wx
