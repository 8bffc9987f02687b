#pragma once
// Opening a link with the system: web pages, store pages, another app's deep link. Nothing here
// opens anything: each link is logged and kept, in order, for the front ends and tests to read.
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  // Returns at once; nothing is reported back, whether or not anything can open the link.
  static void OpenURL(const std::string& url);
  // The current world's links, in the order opened.
  static const std::vector<std::string>& Opened();
};

}  // namespace engine
