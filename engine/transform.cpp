#include "engine/transform.h"

namespace engine {

void Transform::BeforeParentChange(bool) {}
void Transform::AfterParentChange(bool) {}
void Transform::CopyLocalPose(const Transform&) {}

}  // namespace engine
