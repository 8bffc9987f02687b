#pragma once
// How the character's motor modules treat the colliders of one tag: the asset's own name is the
// tag. The storage finds them by tag among the assets of the resource folder.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/resources.h"

namespace wx {

class CharMotorRigidInfo : public engine::Asset {
 public:
  explicit CharMotorRigidInfo(std::string name = {}) : Asset(std::move(name)) {}

  bool isMovingPlatform = true;
  bool inheritMovingPlatformVelocity = true;
  float pushForceScale = 1;
  float weightForceScale = 1;

  bool IsPushable() const { return pushForceScale != 0 || weightForceScale != 0; }
};

class CharMotorRigidInfoStorage {
 public:
  static constexpr std::string_view kFolder = "Char Motor/Rigid Infos";
  // The world's list, loaded from the folder on first use and kept as it was then.
  static const std::vector<engine::Ref<CharMotorRigidInfo>>& rigidInfos();
  // The first info whose name is the tag exactly; none when there is none.
  static CharMotorRigidInfo* FindRigidInfoByTag(std::string_view tag);
};

}  // namespace wx
