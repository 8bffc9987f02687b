/*
 * Creates the desktop and the store profile roots, each holding one profile of basic names, and
 * points the active-profile record at one of them. Both roots exist in either build, so the
 * store's can be loaded by its path even when the desktop one is active.
 */
#include "game/publish_profile_content.h"

#include "engine/world.h"
#include "platform/profiles/publish_profiles.h"

namespace wx {

namespace {

// The names resource is called after the root, "desktop" giving "desktop_basic_names", so each
// root needs a name of its own.
PublishProfileRoot* MakeRoot(engine::Resources& resources, const char* path, const char* name,
                             const char* productName) {
  auto* root = resources.CreateAt<PublishProfileRoot>(path, name);
  auto* names = resources.Create<PublishProfileBasicNames>(std::string(name) + "_basic_names");
  names->companyName = "Wuxing Duel";
  names->productName = productName;
  root->profiles.emplace_back(names);
  return root;
}

}  // namespace

void RegisterPublishProfileContent(engine::Resources& resources, bool storeBuild) {
  PublishProfileRoot* desktop = MakeRoot(resources, kDesktopPublishProfilePath, "desktop", "Wuxing Duel");
  PublishProfileRoot* store = MakeRoot(resources, kHaoYouStorePublishProfilePath, "haoyou_store", "五行对决");
  auto* info = resources.CreateAt<ActivePublishProfileInfo>(std::string(ActivePublishProfileInfo::kResourcePath),
                                                            "active_publish_profile_info");
  info->activeProfile = storeBuild ? store : desktop;
}

PublishProfileRoot* HaoYouStorePublishProfile() {
  return engine::World::Current().resources().Load<PublishProfileRoot>(kHaoYouStorePublishProfilePath);
}

}  // namespace wx
