#pragma once
// The story map ("CS Mountains"): mountains from the bottom of the story to its top, each with the
// markers of its levels. When the map starts it shows every mountain in its state and either
// reveals the current mountain or moves the player's marker from the previous level's marker to
// the current one's, and then lets its load-scene command go on (hasFinished). The scene that
// chooses the map hands it the cut-scene to play, once.
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_event.h"
#include "engine/transform.h"
#include "flow/commands/routine_command_behavior.h"
#include "framework/containers/serializable_dictionary.h"
#include "framework/ease_type.h"
#include "framework/finders/component_getter.h"
#include "framework/numbers/bool_behaviour.h"
#include "media/audio/audio_clip_setting.h"
#include "progression/cutscene_info.h"
#include "transitions/transition_manager.h"

namespace engine {
class RectTransform;
}

namespace wx {

class AudioClipSettingPlayer;
class LoadSceneCommand;

// Where the map follows a level marker to; its own transform when no target is set.
class CsMountainFocusPoint : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> focusTarget;

  engine::Transform* FocusTarget() const { return focusTarget ? focusTarget.get() : transform(); }
  engine::Vector3 FocusPosition() const { return FocusTarget()->position(); }
  void SetFocusPosition(engine::Vector3 position) { FocusTarget()->SetPosition(position); }
};

// One level's marker on a mountain.
class CsMountainGameLevel : public engine::Behaviour {
 public:
  engine::SceneEvent<void> onPlayerEntered;

  TransitionManager* Transition() const { return gameObject()->GetComponent<TransitionManager>(); }
  CsMountainFocusPoint* FocusPoint() const { return gameObject()->GetComponent<CsMountainFocusPoint>(); }
  engine::RectTransform* RectTransform() const;
  void OnPlayerEnter() { onPlayerEntered.Invoke(); }
};

class CsMountain : public engine::Behaviour {
 public:
  enum class StateType { Invisible = 0, New = 1, Climbing = 2, JustArrivedAtTop = 3, LeftBehind = 4 };
  ENGINE_ENUM_NAMES(StateType, "CsMountain.StateType", Invisible, New, Climbing, JustArrivedAtTop, LeftBehind)

  class BgmByLevelIndexDict : public SerializableDictionary<int, AudioClipSetting> {};

  // The mountain's aim marker (its top).
  engine::Ref<TransitionManager> aimTransition;
  // The level markers lie below it.
  engine::Ref<engine::Transform> gameLevelsRoot;
  // Shown while the mountain is visible, and hidden while it is not.
  std::vector<engine::Ref<TransitionManager>> inTransitionsOnVisible;
  std::vector<engine::Ref<TransitionManager>> outTransitionsOnVisbile;
  // The mountain's reveal.
  engine::Ref<RoutineCommandBehavior> showCommand;
  AudioClipSetting defaultBgm;
  BgmByLevelIndexDict bgmByLevelIndexDict;
  ComponentsGetter<CsMountainGameLevel> gameLevelsGetter;

  // The markers on and below gameLevelsRoot (active ones, in hierarchy order), found once.
  const std::vector<engine::Ref<CsMountainGameLevel>>& GameLevels();
  // Every transition of the state at once.
  void InitializeAtState(StateType stateType);
  static void TransitTransition(TransitionManager* manager, bool isIn, bool instant);
  static void TransitProp(CsMountainGameLevel* gameLevel, bool isIn, bool instant);
  // The music of the marker, else the mountain's own.
  const AudioClipSetting& GetBgm(int levelIndex) const;
};

class CsMountainsAnimator : public engine::Behaviour {
 public:
  using CutsceneInfo = wx::CutsceneInfo;
  using CutsceneType = CutsceneInfo::CutsceneType;

  static constexpr const char* SceneName = "CS Mountains";

  // The cut-scene the next map start plays (shared by every scene of the run); none when there is
  // none. The map clears it when it starts.
  static std::optional<CutsceneInfo>& cutsceneToPlay();

  std::vector<engine::Ref<CsMountain>> mountains;
  // The player's marker; its object is what moves.
  engine::Ref<TransitionManager> playerTransition;
  float playerShowDelay = 2;
  float playerMoveDelay = 1;
  // Map units a second.
  float playerMoveSpeed = 30;
  float minPlayerMoveTime = 2;
  float playerEnterLevelDelay = 1;
  EaseType playerMoveEase = EaseType::easeOutCubic;
  // What the map's view follows.
  engine::Ref<engine::Transform> focusTransform;
  EaseType focusMoveEase = EaseType::easeInOutSine;
  engine::Ref<BoolBehaviour> hasFinished;
  engine::Ref<LoadSceneCommand> loadSceneCommand;
  std::string overrideLoadSceneName;
  engine::Ref<AudioClipSettingPlayer> bgmPlayer;
  float bgmPlayDelay = 0.5f;
  int mountainIndex = 0;
  int levelIndex = 0;

  const std::string& OverrideLoadSceneName() const { return overrideLoadSceneName; }
  void SetOverrideLoadSceneName(std::string name) { overrideLoadSceneName = std::move(name); }

  void Focus(CsMountainGameLevel* gameLevel);
  void Focus(CsMountainFocusPoint* focusPoint);
  void PlacePlayerAtGameLevel(CsMountainGameLevel* gameLevel);
  void PlayerEnterGameLevel(CsMountainGameLevel* gameLevel);
  engine::Routine PlayShowMountainAnimation(engine::Ref<CsMountain> mountain);
  engine::Routine PlayClimbingAnimation(engine::Ref<CsMountain> mountain);

  // The seconds a move between two markers takes: the distance between their places at the
  // move's speed, and no less than the shortest move.
  float MoveTime(engine::Vector2 from, engine::Vector2 to) const;

  void Start() override;

 private:
  void Finish() { BoolBehaviour::Set(hasFinished, true); }
};

}  // namespace wx
