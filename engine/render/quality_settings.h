#pragma once
// The quality levels of a world: named levels, best last, and the one in use. A front end (or the
// game's settings) chooses the level; code that depends on it listens for the change.
#include <string>
#include <vector>

#include "engine/event.h"

namespace engine {

class World;

class QualitySettings {
 public:
  // The levels a new world has, lowest first; the first is in use.
  static const std::vector<std::string>& DefaultNames();

  // The settings of that world, made on first use.
  static QualitySettings& Of(World& world);
  static QualitySettings& Current();

  // (previous level, new level), after the change.
  Event<int, int> activeQualityLevelChanged;

  const std::vector<std::string>& names() const { return names_; }
  int levelCount() const { return static_cast<int>(names_.size()); }
  // Replaces the levels; the level in use is kept within the new list.
  void SetNames(std::vector<std::string> names);

  // The index of the level in use (0 with no levels).
  int GetQualityLevel() const { return level_; }
  // A level outside the list is taken to the nearest one; a change is announced. The expensive
  // changes (anti-aliasing, which rebuilds the render targets) are applied with it unless asked
  // not to.
  void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  void IncreaseLevel(bool applyExpensiveChanges = false) { SetQualityLevel(level_ + 1, applyExpensiveChanges); }
  void DecreaseLevel(bool applyExpensiveChanges = false) { SetQualityLevel(level_ - 1, applyExpensiveChanges); }
  // Whether the last change of level applied the expensive changes.
  bool lastChangeWasExpensive() const { return lastChangeExpensive_; }
  // The name of a level; empty outside the list.
  std::string NameOf(int level) const;

  // The share of detail kept at a distance: higher keeps the finer models farther away.
  float lodBias = 1;

 private:
  void Apply(int level, bool applyExpensiveChanges);

  std::vector<std::string> names_ = DefaultNames();
  int level_ = 0;
  bool lastChangeExpensive_ = false;
};

}  // namespace engine
