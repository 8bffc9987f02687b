/*
 * Derives level, experience within the level and progress from one stored total by walking
 * expByLevels, so nothing else has to be kept in step. The setters work the other way: they turn a
 * level or an amount into a total and store it through SetExpTotal, which keeps it from going
 * negative.
 */
#include "persistence/values/savable_level_exp.h"

#include <algorithm>
#include <climits>

#include "engine/math/mathf.h"

namespace wx {

namespace {
int Saturate(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }
}  // namespace

int SavableLevelExp::ExpSum(int count) const {
  long long sum = 0;
  // Summed in 64 bits, so large entries cannot overflow before the result is limited to int.
  for (int i = 0; i < count && i < LevelIndexMax(); ++i) sum += expByLevels[static_cast<size_t>(i)];
  return Saturate(sum);
}

void SavableLevelExp::SetExpTotal(int total) { SetValue(std::max(total, 0)); }

int SavableLevelExp::LevelIndex() const {
  const long long total = Value();
  long long end = 0;
  for (int i = 0; i < LevelIndexMax(); ++i) {
    end += expByLevels[static_cast<size_t>(i)];
    // A total equal to the end belongs to the next level: with [100, 200, 300], 99 gives index 0
    // and 100 gives index 1.
    if (total < end) return i;
  }
  return LevelIndexMax();
}

void SavableLevelExp::SetLevelIndex(int index) {
  index = std::clamp(index, 0, LevelIndexMax());
  SetExpTotal(index == 0 ? 0 : ExpSum(index));
}

int SavableLevelExp::LevelExp() const {
  const int index = LevelIndex();
  if (index == LevelIndexMax()) return 0;
  return Saturate(static_cast<long long>(Value()) - ExpSum(index));
}

void SavableLevelExp::SetLevelExp(int exp) {
  // Goes back to the level's start before adding: from a total of 350, SetLevelExp(20) stores 300,
  // then 320. An amount beyond the level's need runs on into later levels.
  SetLevelIndex(LevelIndex());
  SetExpTotal(Saturate(static_cast<long long>(Value()) + exp));
}

int SavableLevelExp::LevelExpMax() const {
  if (expByLevels.empty()) return 1;
  return expByLevels[static_cast<size_t>(std::min(LevelIndex(), LevelIndexMax() - 1))];
}

float SavableLevelExp::LevelExpProgress() const {
  const int max = LevelExpMax();
  // A last entry of 0 gets here once every level is done, and would be divided by.
  if (max == 0) return 0;
  return engine::Mathf::Clamp01(static_cast<float>(LevelExp()) / static_cast<float>(max));
}

void SavableLevelExp::LevelUp() {
  const int index = LevelIndex();
  if (index < INT_MAX) SetLevelIndex(index + 1);
}

// At index 0 this asks for -1, which SetLevelIndex limits to 0.
void SavableLevelExp::LevelDown() { SetLevelIndex(LevelIndex() - 1); }

}  // namespace wx
