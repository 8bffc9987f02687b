#include "framework/extensions/url_params.h"

namespace wx {

std::string URLParams::GetURLParam(std::string_view paramName, std::string_view url) {
  if (url.empty() || paramName.empty()) return {};
  const std::string needle = std::string(paramName) + "=";
  const std::size_t at = url.rfind(needle);
  if (at == std::string_view::npos) return {};
  // The value ends at the first "&" after the "="; a name that itself holds "&" must not end it
  // before it starts.
  const std::size_t start = at + needle.size();
  const std::size_t end = url.find('&', start);
  return std::string(url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

}  // namespace wx
