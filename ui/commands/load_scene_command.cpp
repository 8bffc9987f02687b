/*
 * Runs a scene load in stages: an optional asynchronous load held back from activating, the cover
 * coming in while the sound fades, a wait for the load's progress, and then the activation or a
 * direct load. The command may go away with its scene, so just before that last step the remaining
 * work passes to a finisher on an object kept across loads. Both hold the load operation through a
 * shared pointer, and gFinisher leads to the finisher of the current world.
 */
#include "ui/commands/load_scene_command.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "engine/audio/audio_listener.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "transitions/tweener.h"
#include "ui/transitions/global_screen_transition.h"

namespace wx {

namespace {
engine::PerWorld<engine::Ref<LoadSceneCommand::SceneTransitionFinisher>> gFinisher;
// How long a load waits for the cover beyond its fade-in, in real seconds.
constexpr double kCoverWaitMargin = 1;
}  // namespace

// ---- The cover settings -------------------------------------------------------------------------

void LoadSceneCommand::SceneTransition::OverrideGlobalScreenTransitionProperties() const {
  // The cover is shared, so these values stay on it until the finisher restores the defaults.
  GlobalScreenTransition* cover = GlobalScreenTransition::Instance();
  if (overrideDurationIn) cover->SetDurationIn(durationIn);
  if (overrideEaseIn) cover->SetEaseIn(easeIn);
  if (overrideDurationOut) cover->SetDurationOut(durationOut);
  if (overrideEaseOut) cover->SetEaseOut(easeOut);
}

// ---- The command ---------------------------------------------------------------------------------

LoadSceneCommand::LoadSceneCommand() {
  RegisterMessage("SetSceneName", &LoadSceneCommand::SetSceneName);
  RegisterMessage("ActivateAsyncLoadedScene", &LoadSceneCommand::ActivateAsyncLoadedScene);
  RegisterMessage("SetScreenTransitionDurationIn", &LoadSceneCommand::SetScreenTransitionDurationIn);
  RegisterMessage("SetScreenTransitionDurationOut", &LoadSceneCommand::SetScreenTransitionDurationOut);
}

LoadSceneCommand::LoadSceneMethod LoadSceneCommand::Method() const {
  // An editor session can stop before an unfinished load ends, so it loads when run instead.
  if (loadSceneMethod == LoadSceneMethod::AsyncOnAwake && world().platform().isEditor)
    return LoadSceneMethod::AsyncOnExecute;
  return loadSceneMethod;
}

void LoadSceneCommand::ActivateAsyncLoadedScene() {
  // The flag is kept as well as applied: a call made before the load exists still takes effect at
  // the end of RoutineCommand.
  allowSceneActivation = true;
  if (loadOperation_.value) loadOperation_.value->allowSceneActivation = true;
}

void LoadSceneCommand::Start() {
  if (world().platform().isEditor && loadSceneMethod == LoadSceneMethod::AsyncOnAwake)
    engine::Log::InfoFormat(
        this,
        "<color=green>{0} will load {1} instead of {2} in editor to prevent crash on un-finished loading.</color>",
        "LoadSceneCommand", "AsyncOnExecute", loadSceneMethod);
  // Done before the base class's Start, so that whatever it sets going finds the operation in
  // place.
  if (Method() == LoadSceneMethod::AsyncOnAwake) PrepareLoad();
  RoutineCommandBehavior::Start();
}

// The offset is added in 64 bits, where two ints cannot overflow, and the sum is then clamped:
// active scene 3 with buildIndex -1 gives 2, and 3 plus the largest int gives the largest int.
// Whether a scene has that index is not checked here.
int LoadSceneCommand::TargetBuildIndex() const {
  if (targetSceneType != TargetSceneTypes::BuildIndexOffset) return buildIndex;
  const std::int64_t index =
      static_cast<std::int64_t>(world().scenes().GetActiveScene().buildIndex()) + static_cast<std::int64_t>(buildIndex);
  if (index > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (index < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(index);
}

void LoadSceneCommand::PrepareLoad() {
  std::shared_ptr<engine::AsyncOperation>& operation = loadOperation_.value;
  // The operation is not cleared after a run, so a command that runs again goes on with the one it
  // has. A load that returned null leaves the slot empty and allows another try.
  if (operation) {
    engine::Log::WarningFormat(this, "Load Operation {0} is not null, cannot create another one!", "AsyncOperation");
    return;
  }
  engine::SceneManager& scenes = world().scenes();
  operation = targetSceneType == TargetSceneTypes::SceneName ? scenes.LoadSceneAsync(sceneName)
                                                             : scenes.LoadSceneAsync(TargetBuildIndex());
  // Held back so that the scene does not switch under an unfinished cover. On null, RoutineCommand
  // falls back to loading the target directly.
  if (operation) operation->allowSceneActivation = false;
}

void LoadSceneCommand::LoadTargetAtOnce() {
  engine::SceneManager& scenes = world().scenes();
  if (targetSceneType == TargetSceneTypes::SceneName)
    (void)scenes.LoadScene(sceneName);
  else
    (void)scenes.LoadScene(TargetBuildIndex());
}

engine::Routine LoadSceneCommand::RoutineCommand() {
  // Tells after each wait whether the command still exists; it must be tested before a member is
  // touched again.
  const engine::Ref<LoadSceneCommand> self(this);
  if (Method() == LoadSceneMethod::AsyncOnExecute) PrepareLoad();

  if (sceneTransition.enabled) {
    // Must come before the cover is timed and started: the wait limit below reads its DurationIn,
    // so an overridden 0.5 s gives a limit of 1.5 s.
    sceneTransition.OverrideGlobalScreenTransitionProperties();
    engine::Ref<GlobalScreenTransition> cover = GlobalScreenTransition::Instance();
    const engine::Clock& clock = world().time();
    const double start = clock.realtimeSinceStartup();
    // A cover that never comes in (switched off from outside) holds the load up this long at most.
    const double limit = cover->DurationIn() + kCoverWaitMargin;
    cover->TransitionIn();
    std::optional<Tweener> fade;
    if (sceneTransition.fadeAudioListener)
      fade.emplace(engine::AudioListener::volume(), 0.f, sceneTransition.durationIn, EaseType::easeOutCubic);
    while (cover && !cover->IsStateIn() && clock.realtimeSinceStartup() - start < limit) {
      co_await engine::NextFrame();
      if (!self) co_return;
      if (fade) {
        // Advanced by hand with unscaled time, so the sound fades at the same pace when game time
        // is slowed or stopped.
        fade->SetTimeElapsed(fade->TimeElapsed() + clock.unscaledDeltaTime());
        engine::AudioListener::SetVolume(fade->Value());
      }
    }
  }

  // Held for the rest of the run: a handler may replace the command's own.
  const std::shared_ptr<engine::AsyncOperation> operation = loadOperation_.value;
  if (operation) {
    // Waits at least one frame, then until 0.9 progress and not until completion, because the
    // operation may still be barred from activating here.
    do {
      co_await engine::NextFrame();
      if (!self) co_return;
    } while (operation->progress() < 0.9f);
  }

  // Created before the switch, since the command may be destroyed with the old scene and could
  // then not uncover the screen.
  if (sceneTransition.enabled) SceneTransitionFinisher::CreateInstance(sceneTransition, operation);

  // With an operation and the flag off, the run ends while the loaded scene waits for
  // ActivateAsyncLoadedScene; the finisher keeps the cover in until then.
  if (!operation)
    LoadTargetAtOnce();
  else if (allowSceneActivation)
    operation->allowSceneActivation = true;
}

// ---- The finisher --------------------------------------------------------------------------------

LoadSceneCommand::SceneTransitionFinisher* LoadSceneCommand::SceneTransitionFinisher::CreateInstance(
    const SceneTransition& sceneTransition, std::shared_ptr<engine::AsyncOperation> loadOperation) {
  engine::World& world = engine::World::Current();
  engine::Ref<SceneTransitionFinisher>& registered = *gFinisher;
  // An older finisher could otherwise uncover the screen or reset the cover's timing in the middle
  // of the new load.
  if (registered) {
    // Its object goes at the end of the frame; its work ends now.
    registered->StopAllRoutines();
    world.Destroy(registered->gameObject());
  }
  engine::GameObject* host = world.CreateGameObject("SceneTransitionFinisher");
  auto* finisher = host->AddComponent<SceneTransitionFinisher>();
  finisher->sceneTransition = sceneTransition;
  finisher->loadOperation = std::move(loadOperation);
  world.DontDestroyOnLoad(host);
  registered = finisher;
  return finisher;
}

LoadSceneCommand::SceneTransitionFinisher* LoadSceneCommand::SceneTransitionFinisher::Instance() {
  return gFinisher->get();
}

void LoadSceneCommand::SceneTransitionFinisher::Start() { StartRoutine(Finish()); }

engine::Routine LoadSceneCommand::SceneTransitionFinisher::Finish() {
  const engine::Ref<SceneTransitionFinisher> self(this);
  // A direct load hands over no operation, so the uncovering then begins at once.
  while (loadOperation && !loadOperation->isDone()) {
    co_await engine::NextFrame();
    if (!self) co_return;
  }
  GlobalScreenTransition::Instance()->TransitionOut();
  if (sceneTransition.fadeAudioListener) {
    co_await engine::NextFrame();
    if (!self) co_return;
    // Full volume, not the volume from before the load.
    engine::AudioListener::SetVolume(1);
  }
  while (!GlobalScreenTransition::Instance()->IsStateOut()) {
    co_await engine::NextFrame();
    if (!self) co_return;
  }
  // Left until the cover is out, so that the timing does not change under the running transition.
  GlobalScreenTransition::RestoreDefaultTransitionProperties();
  engine::Destroy(gameObject());
}

}  // namespace wx
