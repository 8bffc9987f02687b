#pragma once
// Where the map shows the player for a level's cut-scene: the mountain and the level marker on it,
// played before the level's duel (an opening) or after it is won (an ending). Each story level holds
// one; the scene that chooses the map hands it over as the cut-scene to play.
#include "engine/enum_names.h"

namespace wx {

struct CutsceneInfo {
  enum class CutsceneType { Opening = 0, Ending = 1 };
  ENGINE_ENUM_NAMES(CutsceneType, "CsMountainsAnimator.CutsceneType", Opening, Ending)

  bool enabled = false;
  CutsceneType type = CutsceneType::Opening;
  int mountainIndex = 0;
  int levelIndex = 0;

  bool IsEnabledOfType(CutsceneType wanted) const { return enabled && type == wanted; }
  // Makes a copy of this record the map's next cut-scene.
  void SetAsCutsceneToPlay() const;
};

}  // namespace wx
