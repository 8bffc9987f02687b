#pragma once
// Stamps: each is a random variant (picture, colour, caption, tilt) of a stamp asset, named by
// positions only (its storage among every asset storage, its asset there, and its variants), so
// that a saved stamp never copies a picture. Asset storages are loaded from the folder "Stamp".
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/json.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "framework/finders/object_resources_loader.h"
#include "framework/values/random_range.h"
#include "localization/localized_text.h"

namespace wx {

class StampAsset;
class StampAssetStorage;

// The index clamped to [0, count - 1]; -1 for an empty list.
inline int ClampedIndex(long long index, std::size_t count) {
  if (count == 0) return -1;
  if (index < 0) return 0;
  const long long last = static_cast<long long>(count) - 1;
  return static_cast<int>(index > last ? last : index);
}

struct Stamp {
  int storageId = 0;
  int assetIndex = 0;
  int spriteIndex = 0;
  int colorIndex = 0;
  int textIndex = 0;
  int angle = 0;

  // Looked up once and kept (the text too, so a later change of language leaves it); none when
  // no storage or asset can be found.
  engine::Sprite* Sprite() const;
  // Transparent black when nothing is found (and looked up again at the next read).
  engine::Color Color() const;
  std::string Text() const;
  engine::Vector3 EulerAngles() const { return {0.f, 0.f, static_cast<float>(angle)}; }
  // "Stamp [storageId = 0, assetIndex = 1, ...]".
  std::string ToString() const;

  // Two stamps are the same when their saved fields are.
  friend bool operator==(const Stamp& a, const Stamp& b) {
    return a.storageId == b.storageId && a.assetIndex == b.assetIndex && a.spriteIndex == b.spriteIndex &&
           a.colorIndex == b.colorIndex && a.textIndex == b.textIndex && a.angle == b.angle;
  }

 private:
  StampAsset* Asset() const;

  mutable engine::Ref<engine::Sprite> sprite_;
  mutable engine::Color color_{0.f, 0.f, 0.f, 0.f};
  mutable std::optional<std::string> text_;
};
ENGINE_JSON_FIELDS(Stamp, storageId, assetIndex, spriteIndex, colorIndex, textIndex, angle);

class StampAsset : public engine::Asset {
 public:
  using Asset::Asset;

  // Degrees, both ends included.
  RandomRangeInt randomAngleRange{0, 360};
  std::vector<engine::Ref<engine::Sprite>> sprites;
  std::vector<engine::Color> colors;
  std::vector<LocalizedText> texts;

  // Uniform variants, and a uniform tilt truncated toward zero to a multiple of 5.
  Stamp GenerateStamp();
  // Clamped to the list; none (or transparent black) for an empty list.
  engine::Sprite* GetSprite(int index) const;
  engine::Color GetColor(int index) const;
  // The empty text without texts; in the current language.
  std::string GetText(int index) const;

  // Where this asset is found among the asset storages (found on first use; 0 and 0, with a
  // warning, when no storage holds it).
  int StorageId();
  int StorageAssetIndex();
  void LogInfo();

 private:
  void FindStorage();

  int storageId_ = -1;
  int storageAssetIndex_ = -1;
};

class StampAssetStorage : public engine::Asset {
 public:
  static constexpr const char* kStoragesPath = "Stamp";

  using Asset::Asset;

  std::string StampAssetResourcesPath = "Stamp/Assets/Win";

  // Every storage of the folder "Stamp", in the loader's order.
  static const std::vector<engine::Ref<StampAssetStorage>>& All();
  // By id modulo the number of storages, never negative; none without storages.
  static StampAssetStorage* GetById(int id);

  // Its index in All; -1 when it is not there.
  int Id() const;
  const std::vector<engine::Ref<StampAsset>>& StampAssets();
  // Clamped to the list; none without assets.
  StampAsset* GetStampAsset(int index);
  StampAsset* GetStampAsset(const Stamp& stamp) { return GetStampAsset(stamp.assetIndex); }
  // A stamp of the asset at the index (a default stamp without assets).
  Stamp GenerateStampAt(int index);
  Stamp GenerateRandomStamp();

 private:
  std::optional<ObjectsResourcesLoader<StampAsset>> stampAssetsLoader_;
};

}  // namespace wx
