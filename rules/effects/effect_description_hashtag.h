#pragma once
// The value tags of an effect's description text, each written as its name in angle brackets
// ("<Impact>") and shown as the effect's number in bold.
#include "engine/enum_names.h"

namespace wx {

enum class EffectDescriptionHashtag { Impact = 0 };
ENGINE_NAMESPACE_ENUM_NAMES(EffectDescriptionHashtag, "EffectDescriptionHashtag", Impact)

}  // namespace wx
