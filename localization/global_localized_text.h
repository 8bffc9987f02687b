#pragma once
// Texts found by name: the text assets in the resource folder "Global Localization", looked up by
// their exact asset name.
#include <string>
#include <string_view>

#include "localization/localization_language_types.h"

namespace wx {

class GlobalLocalizedText {
 public:
  // What a lookup gives when no asset has the name.
  static constexpr std::string_view EmptyText = "NULL";
  static constexpr std::string_view ResourcesPath = "Global Localization";

  // The text in the current language of the first asset named `key` (case-sensitive).
  static std::string GetByKey(std::string_view key);
  static std::string GetByKeyInLanguage(std::string_view key, LocalizationLanguageTypes language);
};

}  // namespace wx
