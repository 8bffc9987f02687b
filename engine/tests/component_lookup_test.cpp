#include <gtest/gtest.h>

#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace engine {
namespace {

class ComponentLookupTest : public testing::EngineTest {};

class Marker {
 public:
  virtual ~Marker() = default;
};
class Base : public Behaviour {};
class First : public Base {};
class Second : public Base, public Marker {};

// Lookups are remembered per object; the answers must still follow every change.
TEST_F(ComponentLookupTest, RepeatedLookupsFollowComponentsThatComeAndGo) {
  GameObject* go = Make("many");
  EXPECT_EQ(go->GetComponent<Base>(), nullptr);
  EXPECT_EQ(go->GetComponent<Marker>(), nullptr);

  auto* second = go->AddComponent<Second>();
  EXPECT_EQ(go->GetComponent<Base>(), second);
  EXPECT_EQ(go->GetComponent<Marker>(), static_cast<Marker*>(second));
  auto* first = go->AddComponent<First>();
  EXPECT_EQ(go->GetComponent<Base>(), second);  // still the first match
  EXPECT_EQ(go->GetComponent<First>(), first);

  // A deferred destruction keeps the answer until the end of the frame.
  Destroy(second);
  EXPECT_EQ(go->GetComponent<Base>(), second);
  Tick();
  EXPECT_EQ(go->GetComponent<Base>(), first);
  EXPECT_EQ(go->GetComponent<Marker>(), nullptr);

  // While a behaviour is told it goes, lookups no longer find it.
  class LooksAround : public Behaviour {
   public:
    void OnDestroy() override { *seen = GetComponent<LooksAround>(); }
    LooksAround** seen = nullptr;
  };
  auto* looker = go->AddComponent<LooksAround>();
  LooksAround* seenWhileGoing = looker;
  looker->seen = &seenWhileGoing;
  EXPECT_EQ(go->GetComponent<LooksAround>(), looker);
  world().DestroyImmediate(looker);
  EXPECT_EQ(seenWhileGoing, nullptr);
  EXPECT_EQ(go->GetComponent<LooksAround>(), nullptr);

  world().DestroyImmediate(first);
  EXPECT_EQ(go->GetComponent<Base>(), nullptr);
  EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
}

}  // namespace
}  // namespace engine
