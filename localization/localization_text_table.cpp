/*
 * Carries translations out of the text assets and back. FromResources gathers assets into rows and
 * WriteFile serializes them; ReadFile parses a table and ApplyTo stores its rows into the assets.
 * Columns are tied to languages by position: texts[i] of a row belongs to languages[i], and both
 * parsers give each row one text per language. They stop at the first fault with an Error, and no
 * asset changes until ApplyTo runs. An empty text stands for "no translation" in both directions.
 */
#include "localization/localization_text_table.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/enum_names.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/text/utf8.h"
#include "localization/localization_text_asset.h"

namespace wx {

namespace {

using Language = LocalizationLanguageTypes;

// ToCsv writes these two names and FromCsv requires them as the first two columns, so changing one
// makes tables exported earlier unreadable.
constexpr std::string_view kKeyColumn = "key";
constexpr std::string_view kCommentColumn = "comment";

std::optional<Language> LanguageNamed(std::string_view name) { return engine::EnumFromName<Language>(name); }

// Quotes a field when needed and doubles the quotes inside it: say "hi" becomes "say ""hi""",
// which ParseCsv turns back into the same text.
void AppendCsvField(std::string& out, std::string_view field) {
  // A lone '\r' needs quotes too: at the end of a record's last field it would join the '\n' after
  // it and be read back as part of the line end.
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// The first line (counting from 1) that is not well-formed UTF-8, or 0 when every line is. A line
// end never falls inside a character, so each line is checked alone.
size_t FirstLineNotUtf8(std::string_view text) {
  size_t line = 1;
  // The <= lets the empty line after a final '\n' be visited as well. For "a\nb" start goes 0, 2,
  // 4, and 4 is past the size of 3, which ends the loop.
  for (size_t start = 0; start <= text.size(); ++line) {
    const size_t end = std::min(text.find('\n', start), text.size());
    if (!engine::IsValidUtf8(text.substr(start, end - start))) return line;
    start = end + 1;
  }
  return 0;
}

// The records of CSV text: fields split at commas outside quotes, records at line ends outside
// quotes (a line end is "\n" or "\r\n").
engine::Result<std::vector<std::vector<std::string>>> ParseCsv(std::string_view text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;
  // Tells a field that was opened but holds nothing from no field at all: text that ends in ""
  // without a line end still has one last, empty field.
  bool fieldStarted = false;
  size_t i = 0;
  auto endField = [&] {
    record.push_back(std::move(field));
    // A moved-from string has an unspecified value, so it is cleared before the next field is
    // collected in it.
    field.clear();
    fieldStarted = false;
  };
  while (i < text.size()) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        // Inside quotes a doubled quote is one literal quote and a single one closes the field, so
        // "a""b" reads as a"b. Commas and line ends in here are plain characters.
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          i += 2;
          continue;
        }
        quoted = false;
      } else {
        field += c;
      }
      ++i;
      continue;
    }
    // A quote opens a quoted field only as the field's first character. Later in a field it is
    // ordinary text, so a"b keeps its quote.
    if (c == '"' && !fieldStarted && field.empty()) {
      quoted = true;
      fieldStarted = true;
    } else if (c == ',') {
      endField();
    } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      // An empty line also gives a record, of one empty field; FromCsv refuses it because its
      // header has at least two. A '\r' without '\n' after it stays in the field.
      endField();
      records.push_back(std::move(record));
      record.clear();
      if (c == '\r') ++i;
    } else {
      field += c;
      fieldStarted = true;
    }
    ++i;
  }
  if (quoted) return engine::Error{"a quoted field does not end"};
  // The last record may lack a line end. After a final '\n' all three conditions are false, so no
  // extra empty record is added; after a final comma the record is not empty and gets its last,
  // empty field.
  if (fieldStarted || !field.empty() || !record.empty()) {
    endField();
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace

LocalizationTextTable LocalizationTextTable::FromResources(const engine::Resources& resources, std::string_view folder,
                                                           std::vector<LocalizationLanguageTypes> languages) {
  LocalizationTextTable table;
  table.languages = std::move(languages);
  for (const auto& [path, asset] : resources.LoadAllWithPaths<LocalizationTextAsset>(folder)) {
    // The resource path becomes the key because ApplyTo loads the asset by that same key.
    Row row{path, asset->comment, {}};
    for (Language language : table.languages) {
      // A language without a record still takes its place in the row as an empty text, or the
      // later texts would shift to the wrong languages.
      const auto* record = translations::FindExact(asset->textByLanguages, language);
      row.texts.push_back(record ? record->RawText() : std::string());
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

std::string LocalizationTextTable::ToCsv() const {
  std::string out;
  out += kKeyColumn;
  out += ',';
  out += kCommentColumn;
  for (Language language : languages) {
    out += ',';
    out += engine::EnumName(language);
  }
  out += '\n';
  for (const Row& row : rows) {
    AppendCsvField(out, row.key);
    out += ',';
    AppendCsvField(out, row.comment);
    for (size_t i = 0; i < languages.size(); ++i) {
      out += ',';
      // Rows are public and may hold fewer texts than there are languages. Padding keeps each
      // record as wide as the header, which FromCsv demands.
      AppendCsvField(out, i < row.texts.size() ? row.texts[i] : std::string());
    }
    out += '\n';
  }
  return out;
}

// The languages are listed in an array of their own because FromJson rebuilds the column order
// from it, not from the order of the members in an entry.
std::string LocalizationTextTable::ToJson() const {
  engine::Json json = engine::Json::object();
  engine::Json names = engine::Json::array();
  for (Language language : languages) names.push_back(std::string(engine::EnumName(language)));
  json["languages"] = std::move(names);
  engine::Json texts = engine::Json::array();
  for (const Row& row : rows) {
    engine::Json entry = engine::Json::object();
    entry["key"] = row.key;
    entry["comment"] = row.comment;
    engine::Json byLanguage = engine::Json::object();
    for (size_t i = 0; i < languages.size(); ++i)
      byLanguage[std::string(engine::EnumName(languages[i]))] = i < row.texts.size() ? row.texts[i] : std::string();
    entry["texts"] = std::move(byLanguage);
    texts.push_back(std::move(entry));
  }
  json["texts"] = std::move(texts);
  // The texts are UTF-8 (a table read from a file is checked); the writer never throws.
  return json.dump(2, ' ', false, engine::Json::error_handler_t::replace) + "\n";
}

engine::Result<LocalizationTextTable> LocalizationTextTable::FromCsv(std::string_view text) {
  // ReadFile passes the same limit when it loads a file; this check covers text handed in
  // directly.
  if (text.size() > kMaxTextBytes) return engine::Error{"the table is larger than 16 MiB"};
  // Texts go to the game and to JSON tables as UTF-8: a file saved in another encoding is refused
  // where it first goes wrong, for the translator to save it again.
  if (const size_t line = FirstLineNotUtf8(text); line != 0)
    return engine::Error{"line " + std::to_string(line) + " is not UTF-8 text"};
  auto records = ParseCsv(text);
  if (!records) return engine::Error{records.error()};
  if (records->empty()) return engine::Error{"the table has no header"};
  // This reference stays valid while the rows are built: the loop below moves strings out of
  // records 1 and up, never out of the header.
  const std::vector<std::string>& header = records->front();
  if (header.size() < 2 || header[0] != kKeyColumn || header[1] != kCommentColumn)
    return engine::Error{"the header does not start with key,comment"};
  LocalizationTextTable table;
  // Columns from the third on are languages, in any order. A header of just key,comment is
  // accepted and gives a table without languages.
  for (size_t i = 2; i < header.size(); ++i) {
    const auto language = LanguageNamed(header[i]);
    if (!language) return engine::Error{"the header names an unknown language: " + header[i]};
    table.languages.push_back(*language);
  }
  for (size_t r = 1; r < records->size(); ++r) {
    std::vector<std::string>& fields = (*records)[r];
    // The number in the message counts the header as record 1. It can differ from the line number
    // in an editor, since a quoted field may span lines.
    if (fields.size() != header.size())
      return engine::Error{"record " + std::to_string(r + 1) + " has " + std::to_string(fields.size()) +
                           " fields instead of " + std::to_string(header.size())};
    Row row{std::move(fields[0]), std::move(fields[1]), {}};
    for (size_t i = 2; i < fields.size(); ++i) row.texts.push_back(std::move(fields[i]));
    table.rows.push_back(std::move(row));
  }
  return table;
}

engine::Result<LocalizationTextTable> LocalizationTextTable::FromJson(std::string_view text) {
  if (text.size() > kMaxTextBytes) return engine::Error{"the table is larger than 16 MiB"};
  // Through the reader that bounds the nesting: hostile text cannot exhaust the stack.
  auto parsed = engine::ParseJson(text);
  if (!parsed) return engine::Error{"the table is not JSON text: " + engine::ToValidUtf8(parsed.error())};
  const engine::Json& json = *parsed;
  if (!json.is_object()) return engine::Error{"the table is not a JSON object"};
  const auto names = json.find("languages");
  const auto texts = json.find("texts");
  if (names == json.end() || !names->is_array() || texts == json.end() || !texts->is_array())
    return engine::Error{"the table lacks its languages or its texts"};
  LocalizationTextTable table;
  std::vector<std::string> columns;
  for (const engine::Json& name : *names) {
    const auto language = name.is_string() ? LanguageNamed(name.get<std::string>()) : std::nullopt;
    if (!language)
      return engine::Error{"the languages name an unknown language: " +
                           (name.is_string() ? name.get<std::string>() : std::string("a JSON ") + name.type_name())};
    table.languages.push_back(*language);
    // The name is kept as the file spells it, because each entry's texts are looked up by that
    // spelling.
    columns.push_back(name.get<std::string>());
  }
  // A member of another type counts as absent, so a number as the key is refused, while a number
  // as a comment or a text is read as empty.
  auto textOf = [](const engine::Json& entry, const char* member) -> std::optional<std::string> {
    const auto found = entry.find(member);
    if (found == entry.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
  };
  for (const engine::Json& entry : *texts) {
    if (!entry.is_object()) return engine::Error{"a text is not a JSON object"};
    Row row;
    auto key = textOf(entry, "key");
    if (!key) return engine::Error{"a text has no key"};
    row.key = std::move(*key);
    row.comment = textOf(entry, "comment").value_or("");
    const auto byLanguage = entry.find("texts");
    // Going through the listed languages, not the entry's members, keeps the texts in column
    // order; a text under an unlisted language is dropped.
    for (const std::string& column : columns) {
      std::string shown;
      if (byLanguage != entry.end() && byLanguage->is_object())
        shown = textOf(*byLanguage, column.c_str()).value_or("");
      row.texts.push_back(std::move(shown));
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

engine::Result<LocalizationTextTable> LocalizationTextTable::ReadFile(const std::string& path) {
  auto text = engine::Files::ReadAllText(path, kMaxTextBytes);
  if (!text) return engine::Error{text.error()};
  return IsCsvPath(path) ? FromCsv(*text) : FromJson(*text);
}

engine::Result<std::string> LocalizationTextTable::WriteFile(const std::string& path) const {
  const std::string text = IsCsvPath(path) ? ToCsv() : ToJson();
  std::string keptAs;
  if (engine::Files::Exists(path)) {
    // Identical content returns early, with no copy and no write. An old file that cannot be read
    // within the limit counts as different and is kept aside.
    if (auto old = engine::Files::ReadAllText(path, kMaxTextBytes); old && *old == text) return keptAs;
    keptAs = path + ".bak";
    // Tries path.bak, then path.bak.1, path.bak.2 and so on until a name is free. With a limit of
    // 3 the last name tried is path.bak.3, and if that is taken too nothing is written.
    for (int i = 1; engine::Files::Exists(keptAs); ++i) {
      if (i > engine::kMaxKeptAsideCopies) return engine::Error{"every name for keeping " + path + " is taken"};
      keptAs = path + ".bak." + std::to_string(i);
    }
    std::error_code error;
    // The copy comes before the write, so when it fails the file is still as it was. The
    // error_code overload reports failure without throwing.
    std::filesystem::copy_file(path, keptAs, error);
    if (error) return engine::Error{"cannot keep " + path + " as " + keptAs + ": " + error.message()};
  }
  if (auto written = engine::Files::WriteAllText(path, text); !written) return engine::Error{written.error()};
  return keptAs;
}

// The comparison is case-sensitive, and any name without this ending is read and written as JSON.
bool LocalizationTextTable::IsCsvPath(std::string_view path) { return path.ends_with(".csv"); }

std::vector<std::string> LocalizationTextTable::MissingTranslations(LocalizationLanguageTypes language) const {
  const auto column = std::find(languages.begin(), languages.end(), language);
  // For a language not in the table this equals languages.size(); the test against end() below
  // comes first and then reports every row.
  const size_t index = static_cast<size_t>(column - languages.begin());
  std::vector<std::string> keys;
  for (const Row& row : rows)
    if (column == languages.end() || index >= row.texts.size() || row.texts[index].empty()) keys.push_back(row.key);
  return keys;
}

// Changes just the languages the table has; an asset's other translations stay. When two rows
// share a key, the later one wins.
std::vector<std::string> LocalizationTextTable::ApplyTo(engine::Resources& resources) const {
  std::vector<std::string> unknown;
  for (const Row& row : rows) {
    auto* asset = resources.Load<LocalizationTextAsset>(row.key);
    if (!asset) {
      unknown.push_back(row.key);
      continue;
    }
    // The comment is replaced even by an empty one, unlike a text, where empty means removal of
    // the record.
    asset->comment = row.comment;
    for (size_t i = 0; i < languages.size() && i < row.texts.size(); ++i) {
      if (!row.texts[i].empty()) {
        asset->SetLocalizedTextByLanguage(languages[i], row.texts[i]);
        continue;
      }
      std::erase_if(asset->textByLanguages, [&](const auto& record) { return record.language == languages[i]; });
    }
  }
  return unknown;
}

}  // namespace wx
