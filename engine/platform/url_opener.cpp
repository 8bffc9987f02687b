/*
 * Logs each requested link and appends it to the current world's list, which callers read by
 * reference, not copied.
 */
#include "engine/platform/url_opener.h"

#include "engine/log.h"
#include "engine/world.h"

namespace engine {

namespace {
const PerWorld<std::vector<std::string>> opened;
}  // namespace

void UrlOpener::OpenURL(const std::string& url) {
  Log::Info("Open URL: " + url);
  opened->push_back(url);
}

const std::vector<std::string>& UrlOpener::Opened() { return *opened; }

}  // namespace engine
