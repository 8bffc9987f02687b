#pragma once
// The preloader scene's choice of the next scene, written to the scene's load-scene command each
// time the component is enabled: the story map when the story's current level opens with a
// cut-scene (which becomes the map's cut-scene to play), else the scene of the current game mode.
// A mode without an entry leaves the command on its own scene.
#include <string>

#include "duel/game_context.h"
#include "engine/component.h"
#include "engine/object.h"
#include "framework/containers/serializable_dictionary.h"

namespace wx {

class LoadSceneCommand;

class SetGamePreloaderSceneToLoad : public engine::Behaviour {
 public:
  class SceneNameByGameModeDict : public SerializableEnumKeyDictionary<GameMode, std::string> {};

  SceneNameByGameModeDict sceneNameByGameModeDict;
  engine::Ref<LoadSceneCommand> loadSceneCommand;

  void OnEnable() override;
};

}  // namespace wx
