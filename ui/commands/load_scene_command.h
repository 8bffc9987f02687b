#pragma once
// Loads a scene, by default behind the screen cover: the cover comes in while the sound fades
// out, the scene loads (at once, or asynchronously prepared when the command runs or when it
// starts), and a small finisher that survives the load uncovers the screen in the new scene,
// puts the sound back and restores the cover's default timing.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "flow/commands/routine_command_behavior.h"
#include "framework/ease_type.h"
#include "transitions/transition_manager.h"

namespace wx {

class LoadSceneCommand : public RoutineCommandBehavior {
 public:
  enum class TargetSceneTypes : std::int32_t { SceneName = 0, BuildIndexOffset = 1, BuildIndex = 2 };
  ENGINE_ENUM_NAMES(TargetSceneTypes, "LoadSceneCommand.TargetSceneTypes", SceneName, BuildIndexOffset, BuildIndex)
  enum class LoadSceneMethod : std::int32_t { LoadScene = 0, AsyncOnExecute = 1, AsyncOnAwake = 2 };
  ENGINE_ENUM_NAMES(LoadSceneMethod, "LoadSceneCommand.LoadSceneMethod", LoadScene, AsyncOnExecute, AsyncOnAwake)

  // The cover settings of one load.
  struct SceneTransition {
    // Off: the scene switches the cover itself.
    bool enabled = false;
    bool overrideDurationIn = false;
    float durationIn = 0.5f;
    bool overrideEaseIn = false;
    EaseType easeIn = EaseType::easeOutSine;
    bool overrideDurationOut = false;
    float durationOut = 0.5f;
    bool overrideEaseOut = false;
    EaseType easeOut = EaseType::easeInSine;
    bool fadeAudioListener = true;

    // The cover takes the durations and curves whose override flag is set.
    void OverrideGlobalScreenTransitionProperties() const;
  };

  // Uncovers the screen once the new scene is there. At most one exists; it lives on its own
  // object that survives the load, from the end of the command's run until the cover is out.
  class SceneTransitionFinisher : public engine::Behaviour {
   public:
    SceneTransition sceneTransition;
    std::shared_ptr<engine::AsyncOperation> loadOperation;

    // Replaces the finisher there may be.
    static SceneTransitionFinisher* CreateInstance(const SceneTransition& sceneTransition,
                                                   std::shared_ptr<engine::AsyncOperation> loadOperation);
    // The current world's finisher; none when there is none.
    static SceneTransitionFinisher* Instance();

    void Start() override;

   private:
    engine::Routine Finish();
  };

  TargetSceneTypes targetSceneType = TargetSceneTypes::SceneName;
  std::string sceneName = "Home";
  // The build index for BuildIndex; the offset from the active scene's for BuildIndexOffset.
  int buildIndex = 1;
  LoadSceneMethod loadSceneMethod = LoadSceneMethod::LoadScene;
  // Let an asynchronously loaded scene become active as soon as it is loaded.
  bool allowSceneActivation = false;
  SceneTransition sceneTransition;

  LoadSceneCommand();

  const std::string& SceneName() const { return sceneName; }
  void SetSceneName(std::string name) { sceneName = std::move(name); }
  // Inside the authoring editor AsyncOnAwake reads as AsyncOnExecute.
  LoadSceneMethod Method() const;
  void SetMethod(LoadSceneMethod method) { loadSceneMethod = method; }
  // The prepared asynchronous load; none before one was prepared.
  const std::shared_ptr<engine::AsyncOperation>& LoadOperation() const { return loadOperation_.value; }
  // Lets the loaded scene become active: now when the load is prepared, else when it is.
  void ActivateAsyncLoadedScene();
  void SetScreenTransitionDurationIn(float seconds) { sceneTransition.durationIn = seconds; }
  void SetScreenTransitionDurationOut(float seconds) { sceneTransition.durationOut = seconds; }

  // Prepares the load first when it is to be prepared at the start.
  void Start() override;

 protected:
  engine::Routine RoutineCommand() override;

 private:
  // Starts the asynchronous load of the target, not yet allowed to activate; a second one is
  // refused with a warning.
  void PrepareLoad();
  // The build index that the build-index kinds aim at (saturating).
  int TargetBuildIndex() const;
  void LoadTargetAtOnce();

  detail::FreshOnCopy<std::shared_ptr<engine::AsyncOperation>> loadOperation_;
};

}  // namespace wx
