#pragma once
// Gives selectables explicit neighbours from their screen positions: each group sorts its live
// selectables along its direction (bottom to top, or left to right) and links each one in explicit
// mode to the ones before and after it. All groups are cleared before any is filled, so a
// selectable in a vertical and a horizontal group gets both pairs of neighbours. They are linked
// again only in a frame where a group's live selectables, their order or their modes changed.
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/object.h"
#include "engine/ui/selectable.h"

namespace wx {

class AutoExplicitNavigationByDirections : public engine::Behaviour {
 public:
  enum class Direction { Vertical = 0, Horizontal = 1 };
  ENGINE_ENUM_NAMES(Direction, "AutoExplicitNavigationByDirections.Direction", Vertical, Horizontal)

  struct DirectionGroup {
    Direction direction = Direction::Vertical;
    std::vector<engine::Ref<engine::Selectable>> selectables;
    // Work list, kept between frames.
    std::vector<engine::Ref<engine::Selectable>> sortedSelectables;
    // The sorted selectables of the last linking, each with whether it was in explicit mode.
    std::vector<std::pair<engine::Ref<engine::Selectable>, bool>> linked;

    // Every selectable of the group in explicit mode gets explicit navigation with no neighbours.
    void ClearExplicitNavigation();
    // Those that exist, are interactable by their own flag and active, sorted by world position:
    // each one in explicit mode gets the one before (left or down) and after (right or up) where
    // that neighbour is still empty. Others keep their navigation but serve as neighbours.
    void UpdateExplicitNavigation();
    // Whether the live selectables, in their sorted order and with their modes, differ from the
    // last linking (left in sortedSelectables).
    bool HasChanged();

   private:
    void GatherSorted();
    void NoteLinked();
  };

  std::vector<DirectionGroup> directionGroups;

  void Update() override;
};

}  // namespace wx
