#pragma once
// The operating system's language, as the platform reports it. Header-only on purpose: it needs
// nothing but the engine, so conditions elsewhere can read it without linking the localization
// library.
#include "engine/platform.h"
#include "engine/world.h"

namespace wx {

class CrossPlatformSystemLanguage {
 public:
  static engine::SystemLanguage Current() { return engine::World::Current().platform().systemLanguage; }
};

}  // namespace wx
