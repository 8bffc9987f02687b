/*
 * Formats the localized text with the parameter list and hands the result to the text displayer.
 * Enabling, a language change and an accepted parameter write all lead to UpdateDisplay; a write
 * made straight through the reference from TextParams shows only at the next such update. Without
 * a displayer, or when formatting fails, a warning is logged and the shown text stays.
 */
#include "localization/format_text_displayer.h"

#include <cstddef>
#include <variant>

#include "engine/log.h"
#include "localization/localization.h"

namespace wx {
namespace {

// None (an absent entry, a destroyed object) formats as the empty text.
engine::FormatArg ArgOf(const engine::Object* object) {
  if (!engine::IsAlive(object)) return engine::FormatArg(std::string());
  return engine::FormatArg(object);
}

}  // namespace

std::vector<engine::FormatArg>& FormatTextDisplayer::TextParams() {
  if (!paramsBuilt_) {
    // The list is built once per component, so defaults changed after the first use have no effect
    // on it.
    paramsBuilt_ = true;
    textParams_.clear();
    if (defaultTextParams.empty()) {
      textParams_.assign(6, engine::FormatArg(std::string()));
    } else {
      for (const auto& param : defaultTextParams) textParams_.push_back(ArgOf(param.get()));
    }
  }
  return textParams_;
}

void FormatTextDisplayer::HandleEnabled() {
  LanguageChangeAwareBehavior::HandleEnabled();
  UpdateDisplay();
}

void FormatTextDisplayer::UpdateDisplay() {
  wx::TextDisplayer* displayer = TextDisplayer();
  if (!displayer) {
    engine::Log::Warning("TextDisplayer is null.", this);
    return;
  }
  // A copy, so that absent entries become empty texts for this formatting only and stay absent in
  // the stored list.
  std::vector<engine::FormatArg> params = TextParams();
  for (engine::FormatArg& param : params)
    if (std::holds_alternative<std::nullptr_t>(param.value())) param = engine::FormatArg(std::string());
  const engine::Result<std::string> text =
      engine::TryFormat(textFormat.ToString(Localization::CurrentLanguage()), params);
  if (!text.ok()) {
    engine::Log::Warning(engine::Format("Text format error: {0}", text.error()), this);
    return;
  }
  displayer->SetText(text.value());
}

void FormatTextDisplayer::SetParamAt(const engine::FormatArg& param, int index) {
  if (index < 0) return;
  if (index >= kMaxParams) {
    engine::Log::Warning(
        engine::Format("Text parameter index {0} is beyond the limit of {1} parameters.", index, kMaxParams), this);
    return;
  }
  std::vector<engine::FormatArg>& params = TextParams();
  // Grows but never shrinks: with six entries, index 8 makes the list nine long and leaves 6 and 7
  // absent.
  if (params.size() <= static_cast<std::size_t>(index)) params.resize(static_cast<std::size_t>(index) + 1);
  params[static_cast<std::size_t>(index)] = param;
  UpdateDisplay();
}

void FormatTextDisplayer::SetObjectParamAt(const engine::Object* value, int index) { SetParamAt(ArgOf(value), index); }

}  // namespace wx
