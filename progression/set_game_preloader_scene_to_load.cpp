/*
 * On enable, picks the next scene's name from the story level's opening cut-scene or from a table
 * by game mode, and hands it to the load command.
 */
#include "progression/set_game_preloader_scene_to_load.h"

#include "progression/cutscene_mountains_animator.h"
#include "progression/story_game_level_storage.h"
#include "ui/commands/load_scene_command.h"

namespace wx {

void SetGamePreloaderSceneToLoad::OnEnable() {
  const GameMode mode = GameContext::GameMode();
  std::string sceneName;
  // Outside story mode the storage is never consulted, so level stays null and the table decides.
  StoryGameLevelStorage* storage = mode == GameMode::Story ? StoryGameLevelStorage::Instance() : nullptr;
  GameLevel* level = storage ? storage->CurrentLevel() : nullptr;
  if (level && level->cutsceneInfo.IsEnabledOfType(CutsceneInfo::CutsceneType::Opening)) {
    CsMountainsAnimator::cutsceneToPlay() = level->cutsceneInfo;
    sceneName = CsMountainsAnimator::SceneName;
  } else {
    sceneNameByGameModeDict.Dictionary().TryGetValue(mode, sceneName);
  }
  if (!sceneName.empty() && loadSceneCommand) loadSceneCommand->SetSceneName(sceneName);
}

}  // namespace wx
