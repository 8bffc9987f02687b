/*
 * Loads the rigid info assets once per world on first access and answers tag lookups by a linear
 * scan of that kept list.
 */
#include "motion/character/char_motor_rigid_info.h"

#include <optional>

#include "engine/world.h"

namespace wx {

namespace {
// An empty optional means not loaded yet; an empty vector means the folder held nothing, and it is
// not read again.
struct Storage {
  std::optional<std::vector<engine::Ref<CharMotorRigidInfo>>> infos;
};
engine::PerWorld<Storage> storage;
}  // namespace

const std::vector<engine::Ref<CharMotorRigidInfo>>& CharMotorRigidInfoStorage::rigidInfos() {
  Storage& s = *storage;
  if (!s.infos) {
    s.infos.emplace();
    for (CharMotorRigidInfo* info : engine::World::Current().resources().LoadAll<CharMotorRigidInfo>(kFolder))
      s.infos->push_back(info);
  }
  return *s.infos;
}

CharMotorRigidInfo* CharMotorRigidInfoStorage::FindRigidInfoByTag(std::string_view tag) {
  for (const engine::Ref<CharMotorRigidInfo>& info : rigidInfos())
    if (info && info->name() == tag) return info.get();
  return nullptr;
}

}  // namespace wx
