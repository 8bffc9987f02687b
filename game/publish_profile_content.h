#pragma once
// The game's publish profiles: the desktop build's root and the HaoYou store build's, and which of
// them this build is (the store's for a start with --store).
#include "engine/resources.h"

namespace wx {

class PublishProfileRoot;

// Resource paths of the roots.
inline constexpr const char* kDesktopPublishProfilePath = "Publish Profiles/desktop";
inline constexpr const char* kHaoYouStorePublishProfilePath = "Publish Profiles/haoyou_store";

void RegisterPublishProfileContent(engine::Resources& resources, bool storeBuild);

// The store build's root, none before the content is registered.
PublishProfileRoot* HaoYouStorePublishProfile();

}  // namespace wx
