/*
 * Creates stamps from randomly picked variants and turns their saved indices back into a sprite,
 * colour and text. A Stamp finds its storage by id, then its asset by index, then the variant, and
 * keeps the result. In the other direction, an asset searches the storages for itself to learn the
 * indices it writes into new stamps. The storage list is held per world, and each storage loads
 * its own assets on first use.
 */
#include "progression/stamp.h"

#include <cmath>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/world.h"

namespace wx {

namespace {
struct StoragesLoader {
  ObjectsResourcesLoader<StampAssetStorage> storagesLoader{StampAssetStorage::kStoragesPath};
};
const engine::PerWorld<StoragesLoader> storages;

// Out-of-range indices land on the nearest end: in a list of 3, index 7 gives entry 2 and -4 gives
// entry 0. The pointer refers into the list itself, so it must not outlive a change to that list.
template <class T>
const T* ClampedEntry(const std::vector<T>& list, int index) {
  const int at = ClampedIndex(index, list.size());
  return at < 0 ? nullptr : &list[static_cast<std::size_t>(at)];
}
}  // namespace

StampAsset* Stamp::Asset() const {
  StampAssetStorage* storage = StampAssetStorage::GetById(storageId);
  return storage ? storage->GetStampAsset(assetIndex) : nullptr;
}

// The cache is not tied to the indices: changing spriteIndex after a successful read has no effect
// on this object.
engine::Sprite* Stamp::Sprite() const {
  if (!sprite_)
    if (StampAsset* asset = Asset()) sprite_ = asset->GetSprite(spriteIndex);
  return sprite_.get();
}

engine::Color Stamp::Color() const {
  // A near-zero sum over all four channels marks a colour not yet looked up. Opaque black has
  // alpha 1, sums to 1 and is therefore kept.
  const float squared = color_.r * color_.r + color_.g * color_.g + color_.b * color_.b + color_.a * color_.a;
  if (squared < 1e-10f)
    if (StampAsset* asset = Asset()) color_ = asset->GetColor(colorIndex);
  return color_;
}

std::string Stamp::Text() const {
  // The optional tells an empty caption, which is kept, from one not yet looked up. A missing
  // asset stores nothing, so the next read tries again.
  if (!text_) {
    StampAsset* asset = Asset();
    if (!asset) return {};
    text_ = asset->GetText(textIndex);
  }
  return *text_;
}

std::string Stamp::ToString() const {
  return engine::Format(
      "Stamp [storageId = {0}, assetIndex = {1}, spriteIndex = {2}, colorIndex = {3}, textIndex = {4}, angle = {5}]",
      storageId, assetIndex, spriteIndex, colorIndex, textIndex, angle);
}

Stamp StampAsset::GenerateStamp() {
  engine::Random& random = engine::World::Current().random();
  auto pick = [&random](std::size_t count) {
    // An empty list gives index 0 without drawing a random number. The cap keeps the count within
    // int before the cast.
    return count == 0 ? 0 : random.Range(0, static_cast<int>(std::min<std::size_t>(count, 1u << 30)));
  };
  Stamp stamp;
  stamp.spriteIndex = pick(sprites.size());
  stamp.colorIndex = pick(colors.size());
  stamp.textIndex = pick(texts.size());
  // Integer division drops the remainder: 359 / 5 * 5 is 355, while 360 stays 360.
  stamp.angle = randomAngleRange.RandomValue() / 5 * 5;
  stamp.storageId = StorageId();
  stamp.assetIndex = StorageAssetIndex();
  return stamp;
}

engine::Sprite* StampAsset::GetSprite(int index) const {
  const engine::Ref<engine::Sprite>* sprite = ClampedEntry(sprites, index);
  return sprite ? sprite->get() : nullptr;
}

engine::Color StampAsset::GetColor(int index) const {
  const engine::Color* color = ClampedEntry(colors, index);
  return color ? *color : engine::Color{0.f, 0.f, 0.f, 0.f};
}

std::string StampAsset::GetText(int index) const {
  const LocalizedText* text = ClampedEntry(texts, index);
  return text ? text->ToString() : std::string();
}

int StampAsset::StorageId() {
  if (storageId_ < 0) FindStorage();
  return storageId_;
}

int StampAsset::StorageAssetIndex() {
  if (storageAssetIndex_ < 0) FindStorage();
  return storageAssetIndex_;
}

// Fills both indices together, matching by object identity; the first storage that lists the asset
// wins.
void StampAsset::FindStorage() {
  for (const engine::Ref<StampAssetStorage>& storage : StampAssetStorage::All()) {
    if (!storage) continue;
    const auto& assets = storage->StampAssets();
    for (std::size_t i = 0; i < assets.size(); ++i) {
      if (assets[i].get() != this) continue;
      storageId_ = storage->Id();
      storageAssetIndex_ = static_cast<int>(i);
      return;
    }
  }
  engine::Log::WarningFormat(this, "Cannot find StampAssetStorage contains {0}!", name());
  // Zeros replace the -1 markers, so a failed search is neither repeated nor warned about again.
  storageId_ = 0;
  storageAssetIndex_ = 0;
}

void StampAsset::LogInfo() {
  engine::Log::Info(engine::Format("Storage ID = {0}, Asset Index = {1}", StorageId(), StorageAssetIndex()), this);
}

const std::vector<engine::Ref<StampAssetStorage>>& StampAssetStorage::All() {
  return storages->storagesLoader.Objects();
}

StampAssetStorage* StampAssetStorage::GetById(int id) {
  const auto& all = All();
  if (all.empty()) return nullptr;
  const long long count = static_cast<long long>(all.size());
  // The second modulo brings negative ids into range: with 3 storages, -1 gives (-1 + 3) % 3 = 2,
  // and 4 gives 1.
  const long long at = ((static_cast<long long>(id) % count) + count) % count;
  return all[static_cast<std::size_t>(at)].get();
}

// The id is only a position, so adding or reordering storages can change which one a saved stamp
// refers to.
int StampAssetStorage::Id() const {
  const auto& all = All();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].get() == this) return static_cast<int>(i);
  return -1;
}

const std::vector<engine::Ref<StampAsset>>& StampAssetStorage::StampAssets() {
  // The loader takes the path at first use; changing StampAssetResourcesPath afterwards does not
  // replace it.
  if (!stampAssetsLoader_) stampAssetsLoader_.emplace(StampAssetResourcesPath);
  return stampAssetsLoader_->Objects();
}

StampAsset* StampAssetStorage::GetStampAsset(int index) {
  const engine::Ref<StampAsset>* asset = ClampedEntry(StampAssets(), index);
  return asset ? asset->get() : nullptr;
}

Stamp StampAssetStorage::GenerateStampAt(int index) {
  StampAsset* asset = GetStampAsset(index);
  return asset ? asset->GenerateStamp() : Stamp{};
}

Stamp StampAssetStorage::GenerateRandomStamp() {
  const std::size_t count = StampAssets().size();
  // Checked first so that no random number is drawn from an empty range.
  if (count == 0) return Stamp{};
  return GenerateStampAt(
      engine::World::Current().random().Range(0, static_cast<int>(std::min<std::size_t>(count, 1u << 30))));
}

}  // namespace wx
