/*
 * Forwards engine warnings and errors, message and context unchanged, to Log, whose header callers
 * needn't include.
 */
#include "engine/internal_log.h"

#include "engine/log.h"

namespace engine::detail {

void EngineWarning(const std::string& message, const Object* context) { Log::Warning(message, context); }
void EngineError(const std::string& message, const Object* context) { Log::Error(message, context); }

}  // namespace engine::detail
