#pragma once
// The texts of the game as one table to exchange with translators: a row per text asset (its
// resource path as the key, its comment, its text in each language of the table), written as CSV
// (a header "key,comment,<language>...", fields quoted where they hold a comma, a quote or a line
// end) or as JSON. Writing a table read from its own text gives the same bytes again.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources.h"
#include "engine/result.h"
#include "localization/localization_language_types.h"

namespace wx {

class LocalizationTextTable {
 public:
  struct Row {
    std::string key;
    std::string comment;
    // One per language of the table, in its order; empty where there is no translation.
    std::vector<std::string> texts;
  };

  // The largest table text read (the game's texts take a few hundred kilobytes).
  static constexpr size_t kMaxTextBytes = size_t{16} << 20;

  std::vector<LocalizationLanguageTypes> languages;
  std::vector<Row> rows;

  // Every text asset registered under the folder, in registration order.
  static LocalizationTextTable FromResources(const engine::Resources& resources, std::string_view folder,
                                             std::vector<LocalizationLanguageTypes> languages);

  std::string ToCsv() const;
  std::string ToJson() const;
  static engine::Result<LocalizationTextTable> FromCsv(std::string_view text);
  static engine::Result<LocalizationTextTable> FromJson(std::string_view text);
  // By the file name's extension: ".csv" or ".json".
  static bool IsCsvPath(std::string_view path);

  // The table in the file, read by its extension.
  static engine::Result<LocalizationTextTable> ReadFile(const std::string& path);
  // Writes the table to the file in the format of its extension. A file already there with other
  // bytes is kept beside it first, as path + ".bak" (or ".bak.1", ".bak.2", ... when taken); the
  // name it was kept under, or the empty text when nothing was there to keep.
  engine::Result<std::string> WriteFile(const std::string& path) const;

  // The keys whose text in the language is empty (a language not in the table: every key).
  std::vector<std::string> MissingTranslations(LocalizationLanguageTypes language) const;
  // Puts the table's texts into the assets registered at its keys (the empty text removes a
  // translation); the keys with no text asset registered.
  std::vector<std::string> ApplyTo(engine::Resources& resources) const;
};

}  // namespace wx
