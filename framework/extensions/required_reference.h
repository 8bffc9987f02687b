#pragma once
// The check of the helpers whose subject must be given: a missing one (none or destroyed) is
// reported as "<operation>: the <what> is missing." and the helper does nothing.
#include <string_view>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/object.h"

namespace wx::detail {

inline bool IsGiven(const engine::Object* object, std::string_view operation, std::string_view what) {
  if (engine::IsAlive(object)) return true;
  engine::Log::WarningFormat("{0}: the {1} is missing.", operation, what);
  return false;
}

}  // namespace wx::detail
