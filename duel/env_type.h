#pragma once
// The battle environments (arenas). The values are stored in match saves and saved choices and
// must stay as they are.
#include "engine/enum_names.h"

namespace wx {

// Random asks for a random environment; it is never an environment of its own.
enum class EnvType {
  Default = 0,
  Random = 1,
  ElementWater = 10,
  ElementWood = 20,
  ElementFire = 30,
  ElementEarth = 40,
  ElementMetal = 50,
  SkillWaterRain = 110,
  SkillWaterWave = 111,
  SkillWoodVine = 120,
  SkillFireBlaze = 130,
  SkillEarthStorm = 140,
  SkillInverse = 160,
  StoryBoss = 200
};
ENGINE_NAMESPACE_ENUM_NAMES(EnvType, "EnvType", Default, Random, ElementWater, ElementWood, ElementFire, ElementEarth,
                            ElementMetal, SkillWaterRain, SkillWaterWave, SkillWoodVine, SkillFireBlaze,
                            SkillEarthStorm, SkillInverse, StoryBoss)

}  // namespace wx
