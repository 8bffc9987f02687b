#pragma once
// Display names as the service stores and shows them.
#include <cstddef>
#include <string>
#include <string_view>

namespace online {

inline constexpr std::size_t kMaxDisplayNameCharacters = 31;

// Counts UTF-8 characters (a stray byte counts as one).
std::size_t CountCharacters(std::string_view text);
// The first `count` characters of the text.
std::string FirstCharacters(std::string_view text, std::size_t count);
// Control characters dropped, '<' made the harmless full-width sign, then cut to 31 characters.
std::string CleanDisplayName(std::string_view name);

}  // namespace online
