/*
 * Builds the store's deep link from pageGameId and hands it to the URL opener. The link is built
 * anew on each call, so a changed id takes effect the next time.
 */
#include "platform/store/haoyou_page_wake_up_manager.h"

#include "engine/platform/url_opener.h"

namespace wx {

std::string PercentEncode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (const char c : text) {
    // A plain char may be signed: 0xE4 would then be negative, and the shift below would index
    // kHex out of bounds.
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (unreserved) {
      encoded += c;
    } else {
      encoded += '%';
      // High half first: '&' is 0x26 and becomes %26.
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0xF];
    }
  }
  return encoded;
}

HaoYouPageWakeUpManager::HaoYouPageWakeUpManager() {
  RegisterMessage("OpenGameDetailPage", &HaoYouPageWakeUpManager::OpenGameDetailPage);
}

std::string HaoYouPageWakeUpManager::GameDetailPageUrl() const {
  return std::string(kStoreScheme) + "://" + kGameDetailPath + PercentEncode(pageGameId);
}

void HaoYouPageWakeUpManager::OpenGameDetailPage() { engine::UrlOpener::OpenURL(GameDetailPageUrl()); }

}  // namespace wx
