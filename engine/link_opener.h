#pragma once
// Opening a link (a web page, a store page, a store app's deep link) with the system. This
// machine has no system browser to hand it to: the link is logged as "Open link: <url>" and kept
// in the world's list of opened links, and nothing is opened.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LinkOpener {
 public:
  static void Open(std::string_view url);
  // The links opened in the current world, oldest first.
  static const std::vector<std::string>& Opened();
};

}  // namespace engine
