/*
 * Matches elements with their settings assets. A lookup walks the loaded assets and asks each for
 * its element, which the asset works out from its name on first use and then keeps in
 * elementTypeId.
 */
#include "rules/board/element_info.h"

#include <cctype>
#include <string>

#include "engine/world.h"
#include "framework/finders/object_resources_loader.h"

namespace wx {

namespace {
// The loaded assets, per world: loaded on the first lookup and kept.
struct ElementInfosLoader : ObjectsResourcesLoader<ElementInfo> {
  ElementInfosLoader() : ObjectsResourcesLoader("Elements") {}
};
const engine::PerWorld<ElementInfosLoader> elementInfosLoader;

ObjectsResourcesLoader<ElementInfo>& Loader() { return *elementInfosLoader; }
}  // namespace

ElementInfo* ElementInfo::GetByElementType(wx::ElementType elementType) {
  for (const engine::Ref<ElementInfo>& info : Loader().Objects())
    if (info && info->ElementTypeId() == static_cast<int>(elementType)) return info.get();
  return nullptr;
}

int ElementInfo::ElementTypeId() {
  // A found element is kept, so renaming the asset afterwards does not change it. A failed search
  // is not stored.
  if (elementTypeId >= 0) return elementTypeId;
  for (const auto& member : EnumNameTable(wx::ElementType{}).members) {
    std::string lower(member.name);
    // std::tolower is undefined for negative values, which a plain char may hold; hence the cast
    // to unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name().find(lower) != std::string::npos) {
      elementTypeId = static_cast<int>(member.value);
      return elementTypeId;
    }
  }
  return -1;
}

void ElementInfo::RenameTextAssets() { title.ChangeTextAssetName("element_" + name()); }

}  // namespace wx
