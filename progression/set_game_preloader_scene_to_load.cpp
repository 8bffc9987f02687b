#include "progression/set_game_preloader_scene_to_load.h"

#include "ui/commands/load_scene_command.h"

namespace wx {

void SetGamePreloaderSceneToLoad::OnEnable() {
  std::string sceneName;
  sceneNameByGameModeDict.Dictionary().TryGetValue(GameContext::GameMode(), sceneName);
  if (!sceneName.empty() && loadSceneCommand) loadSceneCommand->SetSceneName(sceneName);
}

}  // namespace wx
