/*
 * Chooses the name of the scene that follows a story match and hands it to the load command. Start
 * captures the level that SetupEndingScene reads later, so a call made before Start finds no level
 * unless one was set from outside, and then names the active scene again even after a win.
 */
#include "progression/story_mode_ending_scene.h"

#include <string>

#include "engine/scene.h"
#include "engine/world.h"
#include "progression/cutscene_mountains_animator.h"
#include "progression/story_game_level_storage.h"
#include "ui/commands/load_scene_command.h"

namespace wx {

void SetStoryModeEndingSceneToLoad::Start() {
  if (StoryGameLevelStorage* storage = StoryGameLevelStorage::Instance()) playingLevel = storage->CurrentLevel();
}

void SetStoryModeEndingSceneToLoad::SetupEndingScene() {
  if (!loadSceneCommand) return;
  std::string sceneName = world().scenes().GetActiveScene().name();
  if (PlayerWin() && playingLevel) {
    StoryGameLevelStorage* storage = StoryGameLevelStorage::Instance();
    if (playingLevel->cutsceneInfo.IsEnabledOfType(CutsceneInfo::CutsceneType::Ending)) {
      // The map scene reads its cut-scene from this static slot, so it is filled along with the
      // choice of that scene.
      CsMountainsAnimator::cutsceneToPlay() = playingLevel->cutsceneInfo;
      sceneName = CsMountainsAnimator::SceneName;
    } else if (playingLevel->isEndingLevel || (storage && storage->LastLevel() == playingLevel.get())) {
      sceneName = "Home";
    } else {
      sceneName = "Game Preloader";
    }
  }
  loadSceneCommand->SetSceneName(sceneName);
}

}  // namespace wx
