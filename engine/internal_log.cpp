#include "engine/internal_log.h"

#include <cstdio>

namespace engine::detail {

void EngineWarning(const std::string& message, const Object*) { std::fprintf(stderr, "[Warning] %s\n", message.c_str()); }
void EngineError(const std::string& message, const Object*) { std::fprintf(stderr, "[Error] %s\n", message.c_str()); }

}  // namespace engine::detail
