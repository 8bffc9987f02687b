#pragma once
// The languages the game can show. Settings assets store these values; the saved language option
// stores the value plus one. A language's name in logs and lists is its member name.
#include "engine/enum_names.h"

namespace wx {

enum class LocalizationLanguageTypes {
  English = -1,
  Chinese = 0,  // simplified
  French = 1,
  German = 2,
  Italian = 3,
  Spanish = 4,
  Japanese = 5,
  Russian = 6,
  ChsTraditional = 7,  // traditional Chinese
  Portuguese = 8,
  Turkish = 9,
  Polish = 10,
  Norwegian = 11,
  Finnish = 12,
  Dutch = 13,
  Danish = 14,
  Korean = 15,
  Arabic = 16,
  Hungarian = 17,
};
ENGINE_NAMESPACE_ENUM_NAMES(LocalizationLanguageTypes, "LocalizationLanguageTypes", English, Chinese, French, German,
                            Italian, Spanish, Japanese, Russian, ChsTraditional, Portuguese, Turkish, Polish, Norwegian,
                            Finnish, Dutch, Danish, Korean, Arabic, Hungarian)

}  // namespace wx
