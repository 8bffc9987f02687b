#include "motion/spawn/auto_destruct.h"

#include "engine/world.h"

namespace wx {

void AutoDestruct::OnEnable() { StartRoutine(DestroyLater()); }

engine::Routine AutoDestruct::DestroyLater() {
  co_await engine::WaitForSeconds(delay);
  engine::Destroy(target ? target.get() : gameObject());
}

}  // namespace wx
