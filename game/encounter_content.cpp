/*
 * Supplies what the encounter mode needs: its screen texts, the reputation record, the stamps that
 * can be won, and the steps before and after a match. RegisterEncounterContent puts these into the
 * resources under fixed paths, and the later functions find them again by path or through
 * EncountersSaveData::Instance, so registration has to come first. Reputation links the two ends
 * of a match: SetUpEncounterMatch turns it into the opponent's difficulty, and
 * RecordEncounterResult has it updated afterwards. Both do nothing outside the encounter game
 * mode.
 */
#include "game/encounter_content.h"

#include <memory>
#include <string>

#include "duel/creature.h"
#include "duel/creature_configure_generator.h"
#include "duel/encounter_game_configure.h"
#include "duel/game_context.h"
#include "engine/game_object.h"
#include "engine/render/sprite.h"
#include "engine/world.h"
#include "game/content_texts.h"
#include "game/env_content.h"
#include "game/scene_building.h"
#include "localization/localization_text_asset.h"
#include "persistence/values/savable_int_asset.h"
#include "presentation/creature_event_trigger.h"
#include "progression/encounter_save_data.h"
#include "progression/stamp.h"
#include "progression/stamp_storage.h"

namespace wx {

namespace {

constexpr const char* kEncounterTextsFolder = "Texts/Encounter/";

// Each row is key, English, Chinese; the stamp table below puts Chinese before English. A "{0}"
// has to stay in both languages, since it marks where the value goes.
constexpr SceneText kEncounterTexts[] = {
    {"encounters", "Encounters", "奇遇"},
    {"reputation", "Reputation: {0}", "声望：{0}"},
    {"play", "Meet an opponent", "迎战对手"},
    {"stamps", "Stamps", "印章"},
    {"ladder", "Ladder", "天梯"},
    {"tray", "Stamps won: pick one, then put it on the paper", "赢得的印章：选一枚，再盖到纸上"},
    {"canvas", "Paper", "纸"},
    {"keys", "Arrows: move the stamp · Enter: place it · Escape: put it back",
     "方向键：移动印章 · 回车：盖上 · Esc：放回"},
    {"back", "Back", "返回"},
};

// One kind of stamp: its shape (the sprite's name), its glyph, and its caption.
struct StampContent {
  // Must be unique: it ends the asset's path and, after "stamp_", names its caption text.
  const char* name;
  // Several stamps share a shape, so the sprite's name joins shape and glyph, as in
  // "stamp_round_木" and "stamp_round_月".
  const char* shape;
  const char* glyph;
  const char* chinese;
  const char* english;
  engine::Color color;
};

constexpr StampContent kStamps[] = {
    {"metal_seal", "square", "金", "金石为开", "Metal opens stone", {0.80f, 0.78f, 0.70f, 1}},
    {"wood_seal", "round", "木", "木秀于林", "A tree above the forest", {0.30f, 0.62f, 0.28f, 1}},
    {"water_seal", "wave", "水", "上善若水", "Goodness is like water", {0.22f, 0.42f, 0.80f, 1}},
    {"fire_seal", "flame", "火", "星火燎原", "A spark sets the plain alight", {0.86f, 0.26f, 0.16f, 1}},
    {"earth_seal", "square", "土", "厚德载物", "Virtue bears all things", {0.66f, 0.50f, 0.26f, 1}},
    {"crane_seal", "round", "鹤", "鹤鸣九皋", "The crane calls from the marsh", {0.92f, 0.92f, 0.94f, 1}},
    {"pine_seal", "diamond", "松", "松柏长青", "Pine and cypress stay green", {0.18f, 0.44f, 0.34f, 1}},
    {"moon_seal", "round", "月", "月满则亏", "The full moon wanes", {0.96f, 0.86f, 0.46f, 1}},
    {"cloud_seal", "cloud", "云", "行云流水", "Drifting clouds, flowing water", {0.70f, 0.80f, 0.92f, 1}},
};

// The reputation difficulty: a new player meets easy opponents, and every three points of
// reputation make them harder, up to the hardest the generator makes.
float DifficultyOfReputation(int reputation) {
  // Each point adds a third: reputation 0 gives -1, 3 gives 0 and 15 gives 4, where the cap holds
  // it from then on. Only the upper end is limited.
  const float difficulty = static_cast<float>(reputation) / 3.f - 1.f;
  return difficulty > 4.f ? 4.f : difficulty;
}

}  // namespace

void RegisterEncounterContent(engine::Resources& resources) {
  RegisterSceneTexts(resources, kEncounterTextsFolder, kEncounterTexts);

  auto* reputation = resources.CreateAt<SavableIntAsset>(kEncounterReputationPath, "encounter_reputation");
  reputation->defaultValue = kEncounterReputationDefault;
  auto* records = resources.CreateAt<EncountersSaveData>(EncountersSaveData::kResourcePath, "encounter_save_data");
  // The save data works on this same asset, so the asset is created first.
  records->reputation = reputation;

  auto* storage = resources.CreateAt<StampAssetStorage>(std::string(StampAssetStorage::kStoragesPath) + "/win_stamps",
                                                        "win_stamps");
  // The storage is given the folder, not a list; the loop below must create its assets under this
  // same path.
  storage->StampAssetResourcesPath = kWinStampAssetsPath;
  for (const StampContent& content : kStamps) {
    auto* asset = resources.CreateAt<StampAsset>(std::string(kWinStampAssetsPath) + "/" + content.name, content.name);
    // Each stamp gets exactly one sprite, one colour and one text.
    asset->sprites.emplace_back(
        resources.Create<engine::Sprite>(std::string("stamp_") + content.shape + "_" + content.glyph));
    asset->colors = {content.color};
    asset->texts = {MakeText(resources, std::string("stamp_") + content.name, content.chinese, content.english)};
    // A seal sits nearly upright.
    asset->randomAngleRange = RandomRangeInt(-20, 20);
  }
  // Won and placed stamps are kept in two separate storages; a win adds to the first.
  resources.CreateAt<StampStorage>(kWonStampsPath, "won_stamps");
  resources.CreateAt<StampStorage>(kPlacedStampsPath, "placed_stamps");
}

// When no text is registered under the name, the name itself becomes the text, so the caller still
// gets something to show.
LocalizedText EncounterTextOf(const char* name) {
  LocalizationTextAsset* asset = SceneTextOf(kEncounterTextsFolder, name);
  return asset ? LocalizedText(asset) : LocalizedText(name);
}

// Returns true only once the opponent has been generated and the configure set up; false means
// nothing was changed.
bool SetUpEncounterMatch() {
  if (GameContext::GameMode() != GameMode::Encounter) return false;
  auto* configure = engine::World::Current().resources().Load<EncounterGameConfigure>(kEncounterGameConfigurePath);
  if (!configure) return false;
  engine::GameObject* object = engine::World::Current().CreateGameObject("Opponent Generator");
  auto* generator = object->AddComponent<CreatureConfigureGenerator>();
  SetupCreatureConfigureGenerator(*generator);
  // Added before generating, because the opponent is delivered through this event and not as a
  // return value.
  generator->onGenerated.AddListener(
      [](const CreatureConfigurePtr& generated) { EncounterGameConfigure::SetNpcCreatureConfig(generated); });
  EncountersSaveData* records = EncountersSaveData::Instance();
  // Without save data the reputation counts as 0, which gives difficulty -1.
  generator->GenerateByDifficulty(DifficultyOfReputation(records ? records->Reputation() : 0));
  engine::World::Current().Destroy(object);
  // Comes last, after the generator has run, so that the opponent is handed over before the setup.
  configure->Setup();
  return true;
}

void RecordEncounterResult(bool won) {
  if (GameContext::GameMode() != GameMode::Encounter) return;
  EncountersSaveData* records = EncountersSaveData::Instance();
  if (!records) return;
  // Runs for losses as well as wins; `won` decides only whether a stamp follows. Without save data
  // the function has already returned, so no stamp is given either.
  records->SaveGameResultAndUpdateReputation();
  if (!won) return;
  if (auto* stamps = engine::World::Current().resources().Load<StampStorage>(kWonStampsPath))
    stamps->AddRandomStampFromAssetStorage(0);
}

}  // namespace wx
