#pragma once
// A saved whole number read as total experience over the experience each level needs: the level
// reached, the experience gathered within it and the progress through it. With [100, 200, 300]
// a total of 350 is the third level (index 2) with 50 of 300; 600 or more completes them all.
#include <climits>
#include <vector>

#include "persistence/values/savable_int_asset.h"

namespace wx {

class SavableLevelExp : public SavableIntAsset {
 public:
  using SavableIntAsset::SavableIntAsset;

  // The experience each level needs, in level order.
  std::vector<int> expByLevels = {100};

  int LevelIndexMax() const { return static_cast<int>(expByLevels.size()); }
  int LevelNumberMax() const { return LevelIndexMax() + 1; }
  int ExpTotalMax() const { return ExpSum(LevelIndexMax()); }

  int ExpTotal() const { return Value(); }
  // A negative total stores 0.
  void SetExpTotal(int total);

  // The first level whose end the total has not reached; LevelIndexMax once every level is done.
  int LevelIndex() const;
  // Limited to 0..LevelIndexMax; moves the total to the start of that level.
  void SetLevelIndex(int index);
  int LevelNumber() const { return LevelIndex() + 1; }
  void SetLevelNumber(int number) { SetLevelIndex(number == INT_MIN ? number : number - 1); }

  // 0 once every level is done.
  int LevelExp() const;
  // From the start of the current level.
  void SetLevelExp(int exp);
  // 1 without levels; the last level's once every level is done.
  int LevelExpMax() const;
  float LevelExpProgress() const;

  void LevelUp();
  void LevelDown();

 private:
  // The sum of the first `count` entries, kept within the int range.
  int ExpSum(int count) const;
};

}  // namespace wx
