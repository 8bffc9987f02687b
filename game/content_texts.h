#pragma once
// The texts of the game's content: each is a text asset in the folder "Texts" holding its Chinese
// (simplified, and its traditional form) and its English wording, with the simplified Chinese
// wording as the default text.
#include <string>
#include <string_view>

#include "engine/resources.h"
#include "localization/localized_text.h"

namespace wx {

inline constexpr std::string_view kTextsFolder = "Texts";

// A new text asset named `assetName` under kTextsFolder, and the text that reads it.
LocalizedText MakeText(engine::Resources& resources, const std::string& assetName, const std::string& chinese,
                       const std::string& english);

}  // namespace wx
