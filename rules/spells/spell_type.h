#pragma once
// The ten spells by their position in the spell table; the values are fixed, and the table lists
// the spell of each type at that position.
#include "engine/enum_names.h"

namespace wx {

enum class SpellType {
  EarthInBarrier = 0,
  EarthOutSandstorm = 1,
  FireInHaste = 2,
  FireOutFlame = 3,
  MetalInShield = 4,
  MetalOutSword = 5,
  WaterInRain = 6,
  WaterOutWave = 7,
  WoodInTree = 8,
  WoodOutThorn = 9
};
ENGINE_NAMESPACE_ENUM_NAMES(SpellType, "SpellType", EarthInBarrier, EarthOutSandstorm, FireInHaste, FireOutFlame,
                            MetalInShield, MetalOutSword, WaterInRain, WaterOutWave, WoodInTree, WoodOutThorn)

// The cast animation the caster plays.
enum class SpellCastActionTypes {
  Sword = 0,
  Shield = 1,
  Spiky = 2,
  Tree = 3,
  Wave = 4,
  Rain = 5,
  FireOut = 6,
  FireIn = 7,
  Sand = 8,
  Barrier = 9
};
ENGINE_NAMESPACE_ENUM_NAMES(SpellCastActionTypes, "SpellCastActionTypes", Sword, Shield, Spiky, Tree, Wave, Rain,
                            FireOut, FireIn, Sand, Barrier)

// Where a blocked projectile stops in front of its target.
enum class BlockHeightTypes { Low = 0, Middle = 1 };
ENGINE_NAMESPACE_ENUM_NAMES(BlockHeightTypes, "BlockHeightTypes", Low, Middle)

}  // namespace wx
