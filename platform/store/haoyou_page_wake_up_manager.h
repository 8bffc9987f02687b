#pragma once
// Opens the game's detail page inside the HaoYou store app, through the app's deep link.
#include <string>

#include "framework/singletons/global_nullable_singleton_behaviour.h"

namespace wx {

class HaoYouPageWakeUpManager : public GlobalNullableSingletonBehaviour<HaoYouPageWakeUpManager> {
 public:
  // The store app's URL scheme.
  static constexpr const char* kStoreScheme = "hykb";
  static constexpr const char* kGameDetailPath = "openTopic?type=gamedetail&gameId=";

  // The game's id on the store's pages.
  std::string pageGameId;

  HaoYouPageWakeUpManager();

  // The deep link of the game's page: the id is percent-encoded, so that no id can reach into
  // the link's other parts.
  std::string GameDetailPageUrl() const;
  // Returns at once; nothing is reported back, whether or not the store app is installed.
  void OpenGameDetailPage();
};

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as %XX.
std::string PercentEncode(const std::string& text);

}  // namespace wx
