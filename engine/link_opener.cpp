#include "engine/link_opener.h"

#include "engine/log.h"
#include "engine/world.h"

namespace engine {

namespace {
// Bounded, so that a scene that opens links in a loop cannot grow the list without end.
constexpr std::size_t kKeptLinks = 64;
PerWorld<std::vector<std::string>> gOpened;
}  // namespace

void LinkOpener::Open(std::string_view url) {
  Log::InfoFormat("Open link: {0}", std::string(url));
  auto& opened = *gOpened;
  if (opened.size() >= kKeptLinks) opened.erase(opened.begin());
  opened.emplace_back(url);
}

const std::vector<std::string>& LinkOpener::Opened() { return *gOpened; }

}  // namespace engine
