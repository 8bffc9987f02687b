/*
 * Drives the consent gate frame by frame with Tick and checks whether analytics are collecting and
 * which events they deliver. The fixture creates the consent value, and MakeGate wires it into a
 * component with logging on, since some tests match the log lines. The services need a second Tick
 * to answer, so no test expects collection after the first.
 */
#include "platform/store/initialize_cloud_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analytics.h"
#include "engine/platform/cloud_services.h"
#include "engine/testing/fixture.h"

namespace wx {
namespace {

class InitializeCloudServicesTest : public engine::testing::EngineTest {
 protected:
  InitializeCloudServicesTest() {
    consent = world().resources().Create<SavableIntAsset>("consent");
    consent->saveLocation = SaveLocation::Runtime;
  }
  InitializeCloudServices* MakeGate() {
    auto* gate = Make("Cloud Services")->AddComponent<InitializeCloudServices>();
    // Start runs on the first Tick, so the fields can still be set after AddComponent.
    gate->userGaveConsent = consent;
    gate->logInfo = true;
    return gate;
  }
  static void Record(const std::string& name) { engine::Analytics::Current().RecordEvent({name, {}}); }
  static std::vector<std::string> Sent() {
    // Events wait in a queue until they are flushed; without this the list could lack events that
    // were accepted.
    engine::Analytics::Current().Flush();
    std::vector<std::string> names;
    for (const engine::AnalyticsEvent& event : engine::Analytics::Current().Sent()) names.push_back(event.name);
    return names;
  }
  static bool Collecting() { return engine::Analytics::Current().DataCollectionStarted(); }

  SavableIntAsset* consent = nullptr;
};

TEST_F(InitializeCloudServicesTest, ConsentGivenBeforeStartsCollectionAsTheServicesAreReady) {
  consent->SetValue(1);
  MakeGate();
  Tick();  // starts, and asks the services to initialise
  EXPECT_FALSE(Collecting());
  EXPECT_EQ(engine::CloudServices::Current().State(), engine::ServicesInitializationState::Initializing);
  Tick();  // the services answer at the start of the frame
  EXPECT_TRUE(Collecting());
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "User gave consent. Start data collection."));
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "InitializeCloudServices Start: Current state = Uninitialized"));
}

TEST_F(InitializeCloudServicesTest, NothingIsCollectedOrDeliveredWithoutConsent) {
  MakeGate();
  // More frames than the services need to get ready, so only the missing consent holds collection
  // back.
  for (int i = 0; i < 5; ++i) Tick();
  Record("before consent");
  EXPECT_FALSE(Collecting());
  consent->SetValue(1);
  // The routine reads the consent once a frame, so a change shows only after a Tick.
  Tick();
  Record("with consent");
  EXPECT_EQ(Sent(), std::vector<std::string>{"with consent"});
  // Withdrawn, collection stops: what was queued goes, later events too.
  Record("queued when withdrawn");
  consent->SetValue(0);
  Tick();
  Record("after withdrawal");
  EXPECT_FALSE(Collecting());
  // The list is cumulative: the event delivered earlier is still in it, and nothing has been added
  // since.
  EXPECT_EQ(Sent(), std::vector<std::string>{"with consent"});
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "User withdrew consent. Stop data collection."));
  // The routine is back at its first wait after a withdrawal, so consent starts collection again
  // without another initialisation.
  consent->SetValue(1);
  Tick();
  EXPECT_TRUE(Collecting()) << "consent given again";
}

TEST_F(InitializeCloudServicesTest, AFailedInitialisationIsAnErrorAndCollectsNothing) {
  // Has to be set before the first Tick, when Start sends the request.
  engine::CloudServices::Current().FailNextInitialization("offline");
  // With consent given, only the failed initialisation can keep collection off: the callback
  // returns before it starts the routine.
  consent->SetValue(1);
  MakeGate();
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_FALSE(Collecting());
  EXPECT_EQ(logs().Texts(engine::LogType::Error),
            std::vector<std::string>{"Failed to initialize CloudServices: offline"});
}

}  // namespace
}  // namespace wx
