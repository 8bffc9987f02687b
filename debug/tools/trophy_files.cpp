/*
 * Fills localized titles and details into trophy texts by plain string search, without an XML
 * parser. For each language entry, the exporter passes the file's text through a chain of
 * SetXmlNodeText calls, each working on the result of the one before, and returns the finished
 * texts without writing them to disk.
 */
#include "debug/tools/trophy_files.h"

#include "engine/format.h"
#include "engine/log.h"

namespace wx {

// Expects raw text: an "&amp;" already in the input comes out as "&amp;amp;". Quotes stay as they
// are, which suits element content but not attribute values.
std::string PS4TrophyLanguageSmfFileExporter::EscapeXml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

std::string PS4TrophyLanguageSmfFileExporter::SetXmlNodeText(std::string_view text, std::string_view findAfterThisText,
                                                             std::string_view nodeName, std::string_view newNodeText) {
  size_t start = 0;
  if (!findAfterThisText.empty()) {
    const size_t anchor = text.find(findAfterThisText);
    // A missing anchor or tag returns the text unchanged and without a warning.
    if (anchor == std::string_view::npos) return std::string(text);
    start = anchor + findAfterThisText.size();
  }
  const std::string opening = engine::Format("<{0}>", std::string(nodeName));
  const std::string closing = engine::Format("</{0}>", std::string(nodeName));
  const size_t open = text.find(opening, start);
  const size_t close = text.find(closing, start);
  // The opening tag must match exactly, without attributes. The last test rejects a closing tag
  // that comes before the opening one.
  if (open == std::string_view::npos || close == std::string_view::npos || close < open + opening.size())
    return std::string(text);
  std::string result(text.substr(0, open + opening.size()));
  result += EscapeXml(newNodeText);
  result += text.substr(close);
  return result;
}

std::vector<std::string> PS4TrophyLanguageSmfFileExporter::UpdateTrophyFromLocalizationTextsAsset() const {
  std::vector<std::string> files;
  for (const TrophySfmFileByLanguage& entry : trophySfmFileByLanguages) {
    // An entry without a file still yields an empty text, so results line up with the entries.
    std::string text = entry.sfmFile ? entry.sfmFile->text : std::string();
    if (setName) text = SetXmlNodeText(text, {}, "title-name", setName->GetLocalizedTextByLanguage(entry.language));
    if (setDetail)
      text = SetXmlNodeText(text, {}, "title-detail", setDetail->GetLocalizedTextByLanguage(entry.language));
    for (size_t i = 0; i < medals.size(); ++i) {
      const Medal* medal = medals[i].get();
      if (!medal) {
        engine::Log::WarningFormat("Medal at {0} is null", static_cast<int>(i));
        continue;
      }
      // The medal's list position is its trophy id, so a null medal still uses up its number.
      // Searching from this anchor keeps every medal from changing the first "name" in the file.
      const std::string anchor = engine::Format("<trophy id=\"{0:000}\">", static_cast<int>(i));
      if (medal->title.IsValid()) text = SetXmlNodeText(text, anchor, "name", medal->title.ToString(entry.language));
      if (medal->detail.IsValid())
        text = SetXmlNodeText(text, anchor, "detail", medal->detail.ToString(entry.language));
    }
    files.push_back(std::move(text));
  }
  return files;
}

}  // namespace wx
