#pragma once
// The engine's own warnings, routed to the world's log.
#include <string>

namespace engine {
class Object;
namespace detail {
void EngineWarning(const std::string& message, const Object* context = nullptr);
void EngineError(const std::string& message, const Object* context = nullptr);
}  // namespace detail
}  // namespace engine
