/*
 * Plays one handed-over cut-scene on the story map. Start takes the pending record out of its
 * per-world slot, fits its indices to the mountains and markers present, puts each mountain in a
 * state at once and starts a routine: the reveal for level index 0, the climb from the previous
 * marker for a higher one. The routines run over later frames and set hasFinished once their steps
 * are done. The scene name must be settled before the load-scene command is activated, and the
 * indices clamped before a mountain is looked up.
 */
#include "progression/cutscene_mountains_animator.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "media/audio/audio_clip_setting_player.h"
#include "transitions/tweener.h"
#include "ui/commands/load_scene_command.h"

namespace wx {

namespace {
// The const covers only the holder: dereferencing it gives a value that can be written, which is
// how a record is stored and later cleared.
const engine::PerWorld<std::optional<CutsceneInfo>> cutscene;
}  // namespace

void CutsceneInfo::SetAsCutsceneToPlay() const { CsMountainsAnimator::cutsceneToPlay() = *this; }

engine::RectTransform* CsMountainGameLevel::RectTransform() const {
  return dynamic_cast<engine::RectTransform*>(transform());
}

// --- the mountain ---------------------------------------------------------------------------

const std::vector<engine::Ref<CsMountainGameLevel>>& CsMountain::GameLevels() {
  return gameLevelsGetter.GetComponentsInChildren(gameLevelsRoot.get());
}

void CsMountain::TransitTransition(TransitionManager* manager, bool isIn, bool instant) {
  if (manager) manager->Transit(isIn, instant);
}

void CsMountain::TransitProp(CsMountainGameLevel* gameLevel, bool isIn, bool instant) {
  if (gameLevel) TransitTransition(gameLevel->Transition(), isIn, instant);
}

void CsMountain::InitializeAtState(StateType stateType) {
  // aim, markers, shown-while-visible; the hidden-while-visible ones are the opposite.
  bool aim = false, markers = false, visible = false;
  switch (stateType) {
    case StateType::Invisible:
    case StateType::New:
      break;
    // The markers stay out here because PlayClimbingAnimation brings in the passed ones itself and
    // then awaits the current one's transition.
    case StateType::Climbing:
      aim = visible = true;
      break;
    case StateType::JustArrivedAtTop:
      aim = markers = visible = true;
      break;
    case StateType::LeftBehind:
      markers = visible = true;
      break;
  }
  TransitTransition(aimTransition.get(), aim, true);
  // A copy: a transition's handlers may change the markers below.
  const std::vector<engine::Ref<CsMountainGameLevel>> levels = GameLevels();
  for (const auto& level : levels) TransitProp(level.get(), markers, true);
  for (const auto& manager : inTransitionsOnVisible) TransitTransition(manager.get(), visible, true);
  for (const auto& manager : outTransitionsOnVisbile) TransitTransition(manager.get(), !visible, true);
}

const AudioClipSetting& CsMountain::GetBgm(int levelIndex) const {
  if (const AudioClipSetting* found = bgmByLevelIndexDict.Dictionary().Find(levelIndex)) return *found;
  return defaultBgm;
}

// --- the map ----------------------------------------------------------------------------------

std::optional<CutsceneInfo>& CsMountainsAnimator::cutsceneToPlay() { return *cutscene; }

// A marker without a focus point passes null on, and the view then stays where it is; the climb's
// own move falls back to the marker's position instead.
void CsMountainsAnimator::Focus(CsMountainGameLevel* gameLevel) {
  if (gameLevel) Focus(gameLevel->FocusPoint());
}

void CsMountainsAnimator::Focus(CsMountainFocusPoint* focusPoint) {
  if (focusTransform && focusPoint) focusTransform->SetPosition(focusPoint->FocusPosition());
}

void CsMountainsAnimator::PlacePlayerAtGameLevel(CsMountainGameLevel* gameLevel) {
  if (playerTransition && gameLevel) playerTransition->transform()->SetPosition(gameLevel->transform()->position());
}

void CsMountainsAnimator::PlayerEnterGameLevel(CsMountainGameLevel* gameLevel) {
  if (gameLevel) gameLevel->onPlayerEntered.Invoke();
  if (playerTransition) playerTransition->TransitionOut();
}

// With the default speed of 30 and shortest time of 2, a distance of 90 takes 3 seconds, while 30
// would take 1 and is raised to 2.
float CsMountainsAnimator::MoveTime(engine::Vector2 from, engine::Vector2 to) const {
  const float distance = engine::Vector2::Distance(from, to);
  // A speed of 0 or less (or no number) moves in the shortest time.
  const float time = playerMoveSpeed > 0 ? distance / playerMoveSpeed : 0.f;
  return std::isfinite(time) ? std::max(minPlayerMoveTime, time) : minPlayerMoveTime;
}

void CsMountainsAnimator::Start() {
  std::optional<CutsceneInfo>& toPlay = cutsceneToPlay();
  if (toPlay && toPlay->enabled) {
    mountainIndex = toPlay->mountainIndex;
    levelIndex = toPlay->levelIndex;
    // An override name wins; otherwise an ending leads to Home and an opening keeps the name the
    // command already has.
    if (loadSceneCommand) {
      if (!overrideLoadSceneName.empty())
        loadSceneCommand->SetSceneName(overrideLoadSceneName);
      else if (toPlay->type == CutsceneType::Ending)
        loadSceneCommand->SetSceneName("Home");
    }
  }
  // toPlay refers to the slot itself, so it is emptied only after its fields have been read; a
  // later start of the map then finds nothing to replay.
  toPlay.reset();
  if (loadSceneCommand) loadSceneCommand->gameObject()->SetActive(true);

  const int count = static_cast<int>(mountains.size());
  // Nothing to show: the map has nothing to wait for.
  if (count == 0) {
    Finish();
    return;
  }
  mountainIndex = std::clamp(mountainIndex, 0, count - 1);
  CsMountain* current = mountains[static_cast<std::size_t>(mountainIndex)].get();
  const int markers = current ? static_cast<int>(current->GameLevels().size()) : 0;
  // The inner max keeps the upper bound at 0 or more, as std::clamp needs. With 5 markers an index
  // of 9 becomes 4; with none it becomes 0, which selects the reveal.
  levelIndex = std::clamp(levelIndex, 0, std::max(0, markers - 1));

  for (int i = 0; i < count; ++i) {
    CsMountain* mountain = mountains[static_cast<std::size_t>(i)].get();
    if (!mountain) continue;
    // For mountain 2 at level 0, mountain 0 is LeftBehind, 1 JustArrivedAtTop, 2 New and 3
    // Invisible; at level 3, mountain 1 is LeftBehind and 2 Climbing.
    if (i < mountainIndex) {
      mountain->InitializeAtState(i == mountainIndex - 1 && levelIndex == 0 ? CsMountain::StateType::JustArrivedAtTop
                                                                            : CsMountain::StateType::LeftBehind);
    } else if (i > mountainIndex) {
      mountain->InitializeAtState(CsMountain::StateType::Invisible);
    } else {
      if (bgmPlayer) {
        bgmPlayer->SetClipSetting(mountain->GetBgm(levelIndex));
        bgmPlayer->PlayDelayed(bgmPlayDelay);
      }
      if (levelIndex > 0) {
        mountain->InitializeAtState(CsMountain::StateType::Climbing);
        StartRoutine(PlayClimbingAnimation(mountain));
      } else {
        mountain->InitializeAtState(CsMountain::StateType::New);
        StartRoutine(PlayShowMountainAnimation(mountain));
      }
    }
  }
  // The current mountain itself missing: nothing plays.
  if (!current) Finish();
}

engine::Routine CsMountainsAnimator::PlayShowMountainAnimation(engine::Ref<CsMountain> mountain) {
  if (mountain && mountain->showCommand) co_await mountain->showCommand->ExecuteRoutine();
  Finish();
}

engine::Routine CsMountainsAnimator::PlayClimbingAnimation(engine::Ref<CsMountain> mountain) {
  if (!mountain) co_return;
  const std::vector<engine::Ref<CsMountainGameLevel>> levels = mountain->GameLevels();
  const int count = static_cast<int>(levels.size());
  if (levelIndex <= 0 || levelIndex >= count) {
    Finish();
    co_return;
  }
  engine::Ref<CsMountainGameLevel> current = levels[static_cast<std::size_t>(levelIndex)];
  engine::Ref<CsMountainGameLevel> previous = levels[static_cast<std::size_t>(levelIndex - 1)];
  // With level index 3 of 6, markers 0 to 2 and the last, 5, are in from the start; 3 comes in by
  // its own transition below and 4 stays out.
  for (int i = 0; i < levelIndex; ++i) CsMountain::TransitProp(levels[static_cast<std::size_t>(i)].get(), true, true);
  CsMountain::TransitProp(levels.back().get(), true, true);
  Focus(previous.get());
  PlacePlayerAtGameLevel(previous.get());
  co_await engine::WaitForSeconds(playerShowDelay);

  if (playerTransition) co_await playerTransition->TransitionInRoutine();
  if (current && current->Transition()) co_await current->Transition()->TransitionInRoutine();
  co_await engine::WaitForSeconds(playerMoveDelay);
  // Both are dereferenced from here on, and a marker may have gone during the waits.
  if (!current || !previous) {
    Finish();
    co_return;
  }

  const engine::RectTransform* fromRect = previous->RectTransform();
  const engine::RectTransform* toRect = current->RectTransform();
  // The time comes from anchored positions, the move itself from world positions; a marker without
  // a rectangle counts as lying at the origin.
  const float time = MoveTime(fromRect ? fromRect->anchoredPosition() : engine::Vector2{},
                              toRect ? toRect->anchoredPosition() : engine::Vector2{});
  // Both tweens get the same duration and the same frame steps, so player and view arrive together
  // though their easing differs; that is why the loop needs to test only one of them.
  Tweener playerMove(0, 1, time, playerMoveEase);
  Tweener focusMove(0, 1, time, focusMoveEase);
  const engine::Vector3 playerFrom = previous->transform()->position();
  const engine::Vector3 playerTo = current->transform()->position();
  CsMountainFocusPoint* fromFocus = previous->FocusPoint();
  CsMountainFocusPoint* toFocus = current->FocusPoint();
  const engine::Vector3 focusFrom = fromFocus ? fromFocus->FocusPosition() : playerFrom;
  const engine::Vector3 focusTo = toFocus ? toFocus->FocusPosition() : playerTo;
  while (!playerMove.IsCompleted()) {
    co_await engine::NextFrame();
    const float delta = world().time().deltaTime();
    playerMove.SetTimeElapsed(playerMove.TimeElapsed() + delta);
    focusMove.SetTimeElapsed(focusMove.TimeElapsed() + delta);
    if (playerTransition)
      playerTransition->transform()->SetPosition(
          engine::Vector3::Lerp(playerFrom, playerTo, engine::Mathf::Clamp01(playerMove.Value())));
    if (focusTransform)
      focusTransform->SetPosition(engine::Vector3::Lerp(focusFrom, focusTo, engine::Mathf::Clamp01(focusMove.Value())));
  }

  co_await engine::WaitForSeconds(playerEnterLevelDelay);
  // The player's way out is only started here; the loop below holds back hasFinished until it is
  // over.
  PlayerEnterGameLevel(current.get());
  while (playerTransition && playerTransition->IsInTransition()) co_await engine::NextFrame();
  Finish();
}

}  // namespace wx
