#pragma once
// The operating system's language, as the platform reports it: one fact of the platform layer,
// which the conditions of flow/ and the languages of localization/ both read.
#include "engine/platform.h"
#include "engine/world.h"

namespace engine {

class CrossPlatformSystemLanguage {
 public:
  static SystemLanguage Current() { return World::Current().platform().systemLanguage; }
};

}  // namespace engine
