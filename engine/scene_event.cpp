/*
 * Resolves a binding's target, then forwards message name and argument to it.
 */
#include "engine/scene_event.h"

namespace engine::detail {

void CallBinding(const Ref<Object>& target, const std::string& methodName, const std::any& arg) {
  if (Object* object = target.get()) object->ReceiveMessage(methodName, arg);
}

}  // namespace engine::detail
