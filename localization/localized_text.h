#pragma once
// The field type through which game data and components hold a text the player reads: a text
// asset in all languages, a default text for use without one, and text assets whose texts fill the
// numbered placeholders {0}, {1}, ... of the text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "localization/localization_text_asset.h"

namespace wx {

class LocalizedText {
 public:
  engine::Ref<LocalizationTextAsset> textAsset;
  // The text when no asset is set, or when the asset has no translation at all.
  std::string defaultText;
  // Fill the placeholders {0}, {1}, ... in order; entries may be none.
  std::vector<engine::Ref<LocalizationTextAsset>> formatParamTextAssets;

  LocalizedText() = default;
  explicit LocalizedText(std::string defaultText) : defaultText(std::move(defaultText)) {}
  explicit LocalizedText(LocalizationTextAsset* textAsset) : textAsset(textAsset) {}

  // The same asset, default text and parameter assets.
  friend bool operator==(const LocalizedText&, const LocalizedText&) = default;

  // A text asset is set, or else the default text is not empty.
  bool IsValid() const;
  // False for none, else IsValid.
  static bool IsNotNullAndValid(const LocalizedText* localizedText);

  // The text in the current language.
  std::string ToString() const;
  // The asset's translation for the language (with the asset's fallbacks), else the default text,
  // with the placeholders filled from the parameter assets. Placeholders that the filling itself
  // produces (a parameter text holding {1}, or "{{0}}" in the template) are filled by one more
  // pass, and no further.
  std::string ToString(LocalizationLanguageTypes language) const;
  // The asset's record for the language; none without an asset.
  const LocalizationText::TextByLanguage* FindTextByLanguage(LocalizationLanguageTypes language) const;
  // The format filled with the parameter assets' texts in the language (a none entry fills as the
  // empty text). A malformed format, a placeholder without a parameter, or a result longer than
  // the formatter's limit (engine::kMaxFormattedBytes) warns with the formatting error and gives
  // the format unchanged.
  std::string FormatWithMyParams(std::string_view format, LocalizationLanguageTypes language) const;
  // The text asset when set, then every parameter entry in order (none entries included).
  std::vector<engine::Ref<LocalizationTextAsset>> GetAllTextAssets() const;
  // Renaming text assets is done while authoring; in the running game this does nothing.
  void ChangeTextAssetName(std::string_view newName);
};

// The text in the current language; the empty text for none.
std::string ToString(const LocalizedText* localizedText);

}  // namespace wx
