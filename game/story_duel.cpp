#include "game/story_duel.h"

#include <limits>
#include <memory>
#include <string>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/game_context.h"
#include "duel/game_goal_finish_rounds.h"
#include "duel/game_goal_kill_in_rounds.h"
#include "duel/game_goals.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "framework/numbers/bool_behaviour.h"
#include "framework/numbers/int_behaviour.h"
#include "game/duel_scene.h"
#include "game/encounter_content.h"
#include "game/encounter_screen.h"
#include "game/menu_scenes.h"
#include "game/scene_building.h"
#include "game/story_content.h"
#include "localization/localized_text_displayer.h"
#include "presentation/creature_event_trigger.h"
#include "progression/cutscene_mountains_animator.h"
#include "progression/encounter_save_data.h"
#include "progression/game_level_components.h"
#include "progression/level_analytics.h"
#include "progression/stamp_storage.h"
#include "progression/story_game_level_storage.h"
#include "progression/story_mode_ending_scene.h"
#include "ui/commands/load_scene_command.h"
#include "ui/displayers/text_displayer.h"

namespace wx {

namespace {

using engine::GameObject;

// The reward's line stands under the hit points.
constexpr float kRewardLineY = -120;

template <class N>
N* AddNumber(GameObject* object) {
  auto* number = object->AddComponent<N>();
  if constexpr (std::is_same_v<N, IntBehaviour>) number->maxValue = std::numeric_limits<int>::max();
  return number;
}

// The goals a level may switch on, each on an object of its own below the game controller.
void AddGoals(SceneBuilding& scene, GameObject* controller) {
  auto* goals = controller->GetComponent<GameGoals>();
  if (!goals) return;
  GameObject* finishObject = scene.Make("Finish Rounds", controller);
  auto* finish = finishObject->AddComponent<GameGoalFinishRounds>();
  finish->roundsLeft = AddNumber<IntBehaviour>(scene.Make("Rounds Left", finishObject));
  finish->targetKills = AddNumber<IntBehaviour>(scene.Make("Kills", finishObject));
  finish->needToKill = AddNumber<BoolBehaviour>(scene.Make("Need To Kill", finishObject));
  finish->goalAchieved = AddNumber<BoolBehaviour>(scene.Make("Achieved", finishObject));
  finish->goalEnabled = AddNumber<BoolBehaviour>(scene.Make("Enabled", finishObject));
  goals->finishRounds = finish;
  GameObject* killObject = scene.Make("Kill In Rounds", controller);
  auto* kill = killObject->AddComponent<GameGoalKillInRounds>();
  kill->goalEnabled = AddNumber<BoolBehaviour>(scene.Make("Enabled", killObject));
  kill->roundsLeft = AddNumber<IntBehaviour>(scene.Make("Rounds Left", killObject));
  kill->goalAchieved = AddNumber<BoolBehaviour>(scene.Make("Achieved", killObject));
  goals->killInRounds = kill;
}

// The level's hint between the two sides, and what finishes it.
GameObject* AddHint(SceneBuilding& scene, GameObject* canvas) {
  GameObject* object = scene.MakeRect("Hint", canvas, {0, -40}, {1400, 50});
  auto* text = object->AddComponent<engine::Text>();
  text->SetFontSize(24);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);
  object->AddComponent<GenericTextDisplayer>();
  auto* shown = object->AddComponent<LocalizedTextDisplayer>();
  auto* info = object->AddComponent<GameLevelInfoSync>();
  info->hint.AddListener(
      [shown = engine::Ref<LocalizedTextDisplayer>(shown)](const LocalizedText* hint) {
        if (shown) shown->SetText(hint ? *hint : LocalizedText());
      },
      info);
  // On a root of its own, switched on after the creatures, so that it finds the player's.
  GameObject* finish = scene.Make("Hint Finish");
  auto* detector = finish->AddComponent<GameLevelHintFinishDetector>();
  detector->hintHasFinished = finish->AddComponent<BoolBehaviour>();
  // A hint done with goes.
  detector->hintHasFinished->ValueChanged.Add(
      [shown = engine::Ref<LocalizedTextDisplayer>(shown)](BoolBehaviour* finished) {
        if (shown && finished->Value()) shown->SetText(LocalizedText());
      });
  return object;
}

// The line of the result that names the stamp a won level gave, in the current language.
StoryRewardLine* AddRewardLine(SceneBuilding& scene, GameObject* result) {
  GameObject* object = scene.MakeRect("Reward", result, {0, kRewardLineY}, {1200, 70});
  auto* text = object->AddComponent<engine::Text>();
  text->SetFontSize(SceneBuilding::kLabelFontSize);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);
  auto* line = object->AddComponent<StoryRewardLine>();
  line->text = text;
  // Shown with a stamp only.
  object->SetActive(false);
  return line;
}

// What the result's button does, by the scene it loads: the name of the button's text.
const char* ButtonTextFor(const std::string& scene, const std::string& activeScene) {
  if (scene == CsMountainsAnimator::SceneName) return "to_map";
  if (scene == kHomeScene) return "home";
  if (scene == kGamePreloaderScene) {
    // The preloader shows the map first when the next level opens with a page.
    const GameLevel* next = GameContext::PlayingGameLevel();
    const bool map =
        next && next->cutsceneInfo.enabled && next->cutsceneInfo.type == CutsceneInfo::CutsceneType::Opening;
    return map ? "to_map" : "next_level";
  }
  return scene == activeScene ? "retry" : "continue";
}

// Once one side has died: the completed level reported, an encounter's result recorded, and in
// the story the result recorded, the story moved on after a win with the level's stamp given,
// the next scene chosen for the result's button and the button named for it.
void AddMatchEnd(SceneBuilding& scene, const DuelScene& duel, bool story, GameObject* hint) {
  Creature* player = duel.creatures[0];
  GameObject* object = scene.Make("Story Ending", duel.gameController);
  auto* analytics = object->AddComponent<LevelAnalytics>();
  // An encounter reports the player's reputation.
  if (EncountersSaveData* records = EncountersSaveData::Instance())
    analytics->encounterReputation = records->reputation;
  SetStoryModeEndingSceneToLoad* ending = nullptr;
  LocalizedTextDisplayer* buttonLabel = nullptr;
  StoryRewardLine* rewardLine = nullptr;
  auto reward = std::make_shared<engine::Ref<StampAsset>>();
  if (story) {
    ending = object->AddComponent<SetStoryModeEndingSceneToLoad>();
    ending->playerWin = AddNumber<BoolBehaviour>(object);
    if (engine::Transform* button = duel.canvas->transform()->Find("Result/Continue")) {
      ending->loadSceneCommand = button->gameObject()->GetComponent<LoadSceneCommand>();
      // The scene is built switched off.
      buttonLabel = button->gameObject()->GetComponentInChildren<LocalizedTextDisplayer>(true);
    }
    if (engine::Transform* result = duel.canvas->transform()->Find("Result"))
      rewardLine = AddRewardLine(scene, result->gameObject());
    // The level being played, as the duel starts: its stamp is the reward.
    auto* level = object->AddComponent<GameLevelInfoSync>();
    level->stampReward.AddListener([reward](const engine::Ref<StampAsset>& stamp) { *reward = stamp; }, level);
  }
  auto* trigger = object->AddComponent<CreatureEventTrigger>();
  trigger->actor = player;
  // Both sides may fall at once: the end is taken once.
  const auto finish =
      [analytics = engine::Ref<LevelAnalytics>(analytics), ending = engine::Ref<SetStoryModeEndingSceneToLoad>(ending),
       buttonLabel = engine::Ref<LocalizedTextDisplayer>(buttonLabel),
       rewardLine = engine::Ref<StoryRewardLine>(rewardLine), reward, player = engine::Ref<Creature>(player),
       hint = engine::Ref<GameObject>(hint), done = std::make_shared<bool>(false)](const engine::Ref<Creature>&) {
        if (*done) return;
        *done = true;
    // The result stands where the hint was.
        if (hint) hint->SetActive(false);
        if (analytics) analytics->LevelCompleted();
        const bool won = player && player->Stats() && !player->Stats()->Dead();
    // After the report, which names the reputation the encounter was played at.
        RecordEncounterResult(won);
        StoryGameLevelStorage* storage = StoryGameLevelStorage::Instance();
        if (!ending || !storage) return;
        BoolBehaviour::Set(ending->playerWin, won);
        if (won) {
          storage->WinCurrentLevel();
          auto* stamps = engine::World::Current().resources().Load<StampStorage>(kWonStampsPath);
          if (stamps && *reward) {
            stamps->AddStampByAsset(reward->get());
            if (rewardLine && !stamps->Stamps().empty()) rewardLine->Show(stamps->Stamps().back());
          }
          storage->GotoNextLevel();
        } else {
          storage->LoseCurrentLevel();
        }
        ending->SetupEndingScene();
        if (buttonLabel && ending->loadSceneCommand)
          buttonLabel->SetText(StoryTextOf(ButtonTextFor(ending->loadSceneCommand->sceneName,
                                                         engine::World::Current().scenes().GetActiveScene().name())));
      };
  trigger->onSelfKilled.AddListener(finish, trigger);
  trigger->onOpponentKilled.AddListener(finish, trigger);
}

}  // namespace

void StoryRewardLine::Show(const Stamp& stamp) {
  stamp_ = stamp;
  gameObject()->SetActive(true);
  Fill();
}

void StoryRewardLine::Fill() {
  if (!text) return;
  if (!stamp_) {
    text->SetText(std::string());
    return;
  }
  // The caption in the language shown, from the stamp's asset rather than the stamp's cache.
  std::string caption;
  if (StampAssetStorage* storage = StampAssetStorage::GetById(stamp_->storageId))
    if (StampAsset* asset = storage->GetStampAsset(*stamp_)) caption = asset->GetText(stamp_->textIndex);
  text->SetText(engine::Format(StoryTextOf("reward").ToString(), StampGlyph(*stamp_), caption));
}

bool IsStoryDuel() { return GameContext::GameMode() == GameMode::Story; }

void AddStoryParts(SceneBuilding& scene, const DuelScene& duel) {
  const bool story = IsStoryDuel();
  GameObject* hint = nullptr;
  if (story) {
    AddGoals(scene, duel.gameController);
    hint = AddHint(scene, duel.interface);
  }
  AddMatchEnd(scene, duel, story, hint);
}

bool SetUpStoryMatch() {
  if (!IsStoryDuel()) return false;
  if (StoryGameLevelStorage* storage = StoryGameLevelStorage::Instance()) storage->SetupCurrentLevel();
  return true;
}

}  // namespace wx
