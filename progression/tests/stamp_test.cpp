/*
 * Checks stamps from their making to their display: an asset generates a stamp of plain indexes,
 * and the stamp finds its sprite, colour and text again through the asset storages. A stamp
 * storage keeps such stamps in the save document and signals its changes. The second fixture adds
 * a tray and a finder that listen to that storage, the tray respawning on its next frame and the
 * finder answering at once. Indexes that no longer fit, missing storages and overlong lists have
 * to give a defined result, since stamps come back from saved data.
 */
#include "progression/stamp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "persistence/tests/values_test_support.h"
#include "progression/stamp_components.h"
#include "progression/stamp_storage.h"
#include "ui/agents/agents_spawner.h"

namespace wx {
namespace {

using ::testing::ElementsAre;

// Two asset storages: "a" with one asset of three sprites, "b" with two assets.
class StampTest : public values_test::ValuesTest {
 protected:
  // With these two storages, "a" answers to id 0 and "b" to id 1, and the expected ids rest on
  // that.
  StampTest() {
    for (int i = 0; i < 3; ++i)
      sprites.push_back(world().resources().Create<engine::Sprite>("sprite_" + std::to_string(i)));
    MakeStorage("a", {"seal"});
    MakeStorage("b", {"moon", "sun"});
    storage = world().resources().Create<StampStorage>("won_stamps");
  }

  // The assets are created under the same folder that StampAssetResourcesPath names, so the
  // storage can find them there. Three sprites, two colours and one text set the ranges that the
  // index checks rely on.
  void MakeStorage(const std::string& name, const std::vector<std::string>& assets) {
    auto* made = world().resources().CreateAt<StampAssetStorage>("Stamp/" + name, name);
    made->StampAssetResourcesPath = "Stamp/Assets/" + name;
    for (const std::string& assetName : assets) {
      auto* asset = world().resources().CreateAt<StampAsset>("Stamp/Assets/" + name + "/" + assetName, assetName);
      for (engine::Sprite* sprite : sprites) asset->sprites.emplace_back(sprite);
      asset->colors = {engine::Color::red, engine::Color::blue};
      asset->texts = {LocalizedText("Five elements")};
    }
  }
  StampAsset* Asset(const std::string& path) { return world().resources().Load<StampAsset>(path); }

  std::vector<engine::Sprite*> sprites;
  StampStorage* storage = nullptr;
};

// The sun is the second asset of the second storage, hence index 1 and id 1 in the stamps it
// makes. The many draws probe the bounds of the random tilt and give the lowest step, 0, its
// chance to come up.
TEST_F(StampTest, GeneratedStampsTiltInStepsOfFiveAndNameTheirAssetByPosition) {
  StampAsset* sun = Asset("Stamp/Assets/b/sun");
  bool sawZero = false;
  for (int i = 0; i < 300; ++i) {
    const Stamp stamp = sun->GenerateStamp();
    EXPECT_EQ(stamp.angle % 5, 0);
    EXPECT_GE(stamp.angle, 0);
    EXPECT_LE(stamp.angle, 360);
    EXPECT_LT(stamp.spriteIndex, 3);
    sawZero = sawZero || stamp.angle == 0;
    ASSERT_EQ(stamp.storageId, 1);
    ASSERT_EQ(stamp.assetIndex, 1);
  }
  EXPECT_TRUE(sawZero);
  const Stamp stamp = sun->GenerateStamp();
  EXPECT_EQ(stamp.Text(), "Five elements");
  EXPECT_EQ(stamp.EulerAngles().z, static_cast<float>(stamp.angle));
}

TEST_F(StampTest, SavedIndexesThatNoLongerFitAreClampedAndStorageIdsWrap) {
  struct Case {
    int storageId;
    int assetIndex;
    int spriteIndex;
    std::string asset;
    int sprite;
  };
  // Ids wrap over two storages: -1 and -3 both lead to "b", and 2 leads back to "a". Asset and
  // sprite indexes are clamped instead: asset 5 becomes 1, the sun, sprite 7 becomes 2 and sprite
  // -3 becomes 0.
  for (const Case& c :
       {Case{0, 0, 7, "seal", 2}, Case{-1, 5, 1, "sun", 1}, Case{2, 0, -3, "seal", 0}, Case{-3, 0, 0, "moon", 0}}) {
    Stamp stamp;
    stamp.storageId = c.storageId;
    stamp.assetIndex = c.assetIndex;
    stamp.spriteIndex = c.spriteIndex;
    stamp.colorIndex = 9;
    StampAssetStorage* storage = StampAssetStorage::GetById(stamp.storageId);
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(storage->GetStampAsset(stamp)->name(), c.asset) << stamp.ToString();
    EXPECT_EQ(stamp.Sprite(), sprites[static_cast<std::size_t>(c.sprite)]) << stamp.ToString();
    // Colour index 9 is clamped to 1, which is blue with b = 1; red would give 0.
    EXPECT_EQ(stamp.Color().b, 1.f);
  }
  EXPECT_EQ(Stamp{}.ToString(),
            "Stamp [storageId = 0, assetIndex = 0, spriteIndex = 0, colorIndex = 0, textIndex = 0, angle = 0]");
}

TEST_F(StampTest, AnAssetThatNoStorageHoldsPointsAtTheFirstAsset) {
  auto* stray = world().resources().Create<StampAsset>("stray");
  stray->sprites.emplace_back(sprites[0]);
  // Id 0 and index 0 are also a valid address, so the stamp will show the seal, and the warning is
  // the sign that the asset was not found.
  const Stamp stamp = stray->GenerateStamp();
  EXPECT_EQ(stamp.storageId, 0);
  EXPECT_EQ(stamp.assetIndex, 0);
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "Cannot find StampAssetStorage contains stray!"));
}

TEST_F(StampTest, WithoutAssetStoragesAStampShowsNothing) {
  for (const char* path : {"Stamp/a", "Stamp/b"})
    world().DestroyImmediate(world().resources().Load<StampAssetStorage>(path));
  Stamp stamp;
  // With no storages there is no count to wrap the id over, so the lookup gives null and the stamp
  // answers with a null sprite, a clear colour and an empty text.
  stamp.storageId = -7;
  EXPECT_EQ(StampAssetStorage::GetById(stamp.storageId), nullptr);
  EXPECT_EQ(stamp.Sprite(), nullptr);
  EXPECT_EQ(stamp.Color().a, 0.f);
  EXPECT_EQ(stamp.Text(), "");
}

TEST_F(StampTest, AStorageKeepsItsStampsInTheDocumentAndTellsOfEveryChange) {
  int changes = 0;
  storage->StampsChanged.Add([&changes](StampStorage*) { ++changes; });
  // Removing from an empty storage changes nothing and signals nothing.
  storage->RemoveLastStampAt(0);
  EXPECT_EQ(changes, 0);

  storage->AddStampByAsset(Asset("Stamp/Assets/a/seal"));
  storage->AddRandomStampFromAssetStorage(1);
  // A null asset adds no stamp and sends no signal, so the counts below stay at two.
  storage->AddStampByAsset(nullptr);
  ASSERT_EQ(storage->Stamps().size(), 2u);
  EXPECT_EQ(changes, 2);
  // This is a copy, because a reference into the list would not outlive the removals below.
  const Stamp newest = storage->Stamps().back();

  Stamp absent;
  // Generated tilts are multiples of 5, so a stamp tilted by 7 equals none of the stored ones. Its
  // removal still signals a change, though the list stays the same.
  absent.angle = 7;
  storage->RemoveStamp(absent);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(storage->Stamps().size(), 2u);

  // The index counts from the newest, so 1 of two stamps is the older one, and the stamp from
  // storage 1 remains.
  storage->RemoveLastStampAt(1);
  ASSERT_EQ(storage->Stamps().size(), 1u);
  EXPECT_EQ(storage->Stamps().front(), newest);
  // Writes the live stamps into the document's strings before the text is compared. The asset,
  // sprite, colour and angle are random, so the expected text takes them from the stamp itself.
  Current().Json();
  const Stamp& kept = storage->Stamps().front();
  EXPECT_EQ(*Current().JsonStrings().Find("won_stamps"),
            "{\"stamps\":[{\"storageId\":1,\"assetIndex\":" + std::to_string(kept.assetIndex) + ",\"spriteIndex\":" +
                std::to_string(kept.spriteIndex) + ",\"colorIndex\":" + std::to_string(kept.colorIndex) +
                ",\"textIndex\":0,\"angle\":" + std::to_string(kept.angle) + "}]}");
}

TEST_F(StampTest, ASavedStampListAboveTheBoundKeepsItsNewestStamps) {
  std::string text = R"({"stamps":[)";
  // The angle serves as a serial number here. Of 1005 stamps the first kept is number 5, so
  // numbers 0 to 4, the oldest, were dropped and 1000 remain.
  for (int i = 0; i < 1005; ++i)
    text += (i ? "," : "") +
            std::string(R"({"storageId":0,"assetIndex":0,"spriteIndex":0,"colorIndex":0,"textIndex":0,"angle":)") +
            std::to_string(i) + "}";
  Current().JsonStrings().Set("won_stamps", text + "]}");
  ASSERT_EQ(storage->Stamps().size(), StampStorage::kMaxStamps);
  EXPECT_EQ(storage->Stamps().front().angle, 5);
}

// A tray of buttons, each with the stamp info sync of its stamp.
class StampTrayTest : public StampTest {
 protected:
  StampTrayTest() {
    engine::GameObject* button = Make("stamp_button");
    button->SetActive(false);
    button->AddComponent<StampInfoSync>();
    engine::GameObject* trayObject = Make("tray");
    trayObject->SetActive(false);
    auto* spawner = trayObject->AddComponent<TemplateSpawner>();
    spawner->SetTemplate(button);
    spawner->activateInstance = true;
    trayObject->AddComponent<AgentsSpawner>();
    tray = trayObject->AddComponent<StampAgentsSpawner>();
    // The storage is set while the tray is still inactive, so the tray has it when it is
    // activated.
    tray->storage = storage;
    trayObject->SetActive(true);
  }

  // The tilt doubles as a label by which the tests recognise a stamp.
  Stamp Tilted(int angle) {
    Stamp stamp;
    stamp.angle = angle;
    return stamp;
  }

  std::vector<int> TrayTilts() const {
    std::vector<int> tilts;
    for (const auto& button : tray->GetComponent<AgentsSpawner>()->AgentSceneObjects())
      tilts.push_back(button->GetComponent<StampInfoSync>()->Actor()->angle);
    return tilts;
  }

  StampAgentsSpawner* tray = nullptr;
};

TEST_F(StampTrayTest, ATrayRespawnsAtItsNextFrameWhenItsStorageGainsAStamp) {
  storage->AddStamp(Tilted(10));
  // Shows the first stamp, so that the check after the second one can tell the old content from
  // the new.
  Tick();
  storage->AddStamp(Tilted(20));
  EXPECT_THAT(TrayTilts(), ElementsAre(10));
  Tick();
  EXPECT_THAT(TrayTilts(), ElementsAre(10, 20));
}

TEST_F(StampTrayTest, AFinderHandsOverTheNewestStampOnEveryChange) {
  auto* finder = Make("finder")->AddComponent<StampFinder>();
  std::vector<int> found;
  finder->onFound.AddListener(
      [&found](const std::shared_ptr<Stamp>& stamp) { found.push_back(stamp ? stamp->angle : -1); });
  // A new finder starts enabled, so it is switched off while its storage is set. Enabling it again
  // makes it search the still empty storage, which gives the -1 at the front of the expected list.
  finder->SetEnabled(false);
  finder->storage = storage;
  finder->SetEnabled(true);
  storage->AddStamp(Tilted(15));
  storage->AddStamp(Tilted(25));
  finder->findMethod = StampFinder::FindMethods::Index;
  // Index -4 is out of range and still yields the first of the two stamps, the one tilted by 15.
  finder->index = -4;
  finder->Find();
  EXPECT_THAT(found, ElementsAre(-1, 15, 25, 15));
}

}  // namespace
}  // namespace wx
