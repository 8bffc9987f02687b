/*
 * Defines the medals with the robes and arenas they unlock, and equips a duel to count progress
 * and announce what was unlocked. RegisterMedalContent has to run first, since the rest finds
 * medals and lists by their resource paths. AddMedalsToDuel then puts the counting components on
 * one object and the hint texts on the canvas. During play the updaters are set to count damage,
 * healing, casts and barrier life; when a creature is killed, MedalsAtMatchEnd adds a win where
 * one is due and starts the ending hints, whose text MedalUnlockHintDisplay shows for a while.
 */
#include "game/medal_content.h"

#include <utility>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/game_resources.h"
#include "duel/round_controller.h"
#include "engine/world.h"
#include "framework/numbers/bool_behaviour.h"
#include "game/content_texts.h"
#include "game/env_content.h"
#include "game/mage_content.h"
#include "game/scene_building.h"
#include "presentation/creature_skin.h"
#include "progression/lockable_object_list.h"
#include "progression/medal_unlock_hint_ui.h"

namespace wx {

namespace {

using engine::GameObject;
using engine::Resources;
using Reason = EffectChangeReason::ReasonType;

// The name is the medal's resource name and also the key of its title; the detail text uses the
// same key with "_d" added, as in "medal_wins_3_d".
struct MedalContent {
  const char* name;
  int maxPoints;
  const char* titleChinese;
  const char* titleEnglish;
  const char* detailChinese;
  const char* detailEnglish;
};

// In kMedalNames order; a maximum of 1 makes a medal of one step.
const MedalContent kMedals[] = {
    {"medal_damage_30", 30, "初露锋芒", "First Blood", "对电脑对手造成共30点伤害。",
     "Deal 30 damage to computer opponents."},
    {"medal_damage_300", 300, "毁灭大师", "Master of Ruin", "对电脑对手造成共300点伤害。",
     "Deal 300 damage to computer opponents."},
    {"medal_heal_50", 50, "妙手回春", "Healing Hands", "为自己恢复共50点生命。", "Heal 50 hit points of your own."},
    {"medal_power_6", 1, "聚力一击", "Gathered Might", "施放威力至少为6的法术。", "Cast a spell of power 6 or more."},
    {"medal_barrier_5", 5, "坚如磐石", "Steadfast", "让同一道屏障经历5个回合结束。",
     "Keep one barrier through 5 round ends."},
    {"medal_wins_3", 3, "三战三捷", "Three Victories", "战胜电脑对手3次。", "Defeat computer opponents 3 times."},
};

// The id builds the resource names: 2 gives "Skins/skin_2" and "Lockables/lockable_skin_2". The
// medal has to be a name from kMedals, as it is looked up by that name.
struct SkinContent {
  int id;
  const char* titleChinese;
  const char* titleEnglish;
  // None: never locked.
  const char* medal;
  // The robe's colour set; none for the mage's own robe.
  bool dressed;
  // Both colours are read only when dressed is true, so an undressed row can leave them empty.
  engine::Color robe;
  engine::Color trim;
};

const SkinContent kSkins[] = {
    {0, "素袍", "Plain Robe", nullptr, false, {}, {}},
    {1, "赤焰袍", "Crimson Robe", "medal_damage_30", true, {0.78f, 0.16f, 0.14f}, {0.95f, 0.75f, 0.25f}},
    {2, "翠玉袍", "Jade Robe", "medal_heal_50", true, {0.2f, 0.62f, 0.42f}, {0.92f, 0.95f, 0.9f}},
    {3, "岩甲袍", "Stone Robe", "medal_barrier_5", true, {0.52f, 0.44f, 0.34f}, {0.25f, 0.22f, 0.2f}},
};

// The arenas the medals unlock (by environment asset name).
const std::pair<const char*, const char*> kLockedArenas[] = {
    {"env_SkillFireBlaze", "medal_damage_300"},
    {"env_SkillInverse", "medal_power_6"},
    {"env_SkillEarthStorm", "medal_wins_3"},
};

constexpr const char* kHintTextsFolder = "Texts/Medals/";
// The names are the heading keys that AddHints pairs with the two lists.
constexpr SceneText kHintTexts[] = {
    {"new_skin", "New robe unlocked", "解锁新法袍"},
    {"new_arena", "New arena unlocked", "解锁新场地"},
};

// Looks in the current world's resources, while the registering functions create in the resources
// passed to them. For a medal to be found during registration, the two have to be the same.
Medal* MedalAt(const std::string& name) {
  return engine::World::Current().resources().Load<Medal>(std::string(kMedalsFolder) + "/" + name);
}

void RegisterMedals(Resources& resources) {
  for (const MedalContent& content : kMedals) {
    auto* medal = resources.CreateAt<Medal>(std::string(kMedalsFolder) + "/" + content.name, content.name);
    medal->progressive = content.maxPoints > 1;
    medal->maxProgressPoints = content.maxPoints;
    medal->title = MakeText(resources, content.name, content.titleChinese, content.titleEnglish);
    medal->detail = MakeText(resources, std::string(content.name) + "_d", content.detailChinese, content.detailEnglish);
    medal->detailShort = medal->detail;
  }
}

// Wraps each skin in a lockable and lists the wrappers in kSkins order. The medals have to be
// registered already, because the lock is a medal looked up here by name.
void RegisterSkins(Resources& resources) {
  auto* list = resources.CreateAt<LockableObjectList>(kLockableSkinListPath, "lockable_skins");
  for (const SkinContent& content : kSkins) {
    const std::string name = "skin_" + std::to_string(content.id);
    auto* skin = resources.CreateAt<CreatureSkin>("Skins/" + name, name);
    skin->id = content.id;
    skin->title = MakeText(resources, name, content.titleChinese, content.titleEnglish);
    if (content.dressed) skin->material = MakeSkinMaterial(resources, name.c_str(), content.robe, content.trim);
    auto* lockable = resources.CreateAt<LockableObject>("Lockables/lockable_" + name, "lockable_" + name);
    lockable->lockedObject = skin;
    if (content.medal) lockable->lockMedal = MedalAt(content.medal);
    list->lockableObjects.emplace_back(lockable);
  }
}

// The medals' updaters, each counting for one medal.
void AddUpdaters(GameObject* object) {
  auto* updaters = object->AddComponent<UpdateMedalsInGame>();
  // Damage dealt to the computer's creatures, whatever dealt it.
  for (const char* name : {"medal_damage_30", "medal_damage_300"})
    for (Reason reason : {Reason::Spell, Reason::OtherEffect, Reason::PowerMax, Reason::TimeElapse}) {
      // An entry holds a single reason, so 2 medals by 4 reasons make 8 entries. Both medals get
      // the same set: the one of 30 points and the one of 300 are fed by the same damage. A reason
      // missing from the list has no entry here.
      MedalsUpdaterHpChange damage;
      damage.medals = {MedalAt(name)};
      damage.creatureBehaviourTypes = {CreatureBehaviourType::Ai};
      damage.reasonType = reason;
      updaters->hpDamageUpdaters.push_back(std::move(damage));
    }
  for (Reason reason : {Reason::Spell, Reason::OtherEffect, Reason::PowerMax, Reason::TimeElapse}) {
    MedalsUpdaterHpChange heal;
    heal.medals = {MedalAt("medal_heal_50")};
    heal.creatureBehaviourTypes = {CreatureBehaviourType::LocalPlayer};
    heal.reasonType = reason;
    updaters->hpHealUpdaters.push_back(std::move(heal));
  }
  MedalsUpdaterSpellCast power;
  power.medals = {MedalAt("medal_power_6")};
  power.creatureBehaviourTypes = {CreatureBehaviourType::LocalPlayer};
  // The usage selects the range as the check. Its lower end, 6, has to agree with the medal's name
  // and its detail text in both languages.
  power.power.usage = MedalsUpdaterBase::IntChecker::Usage::RangeCheck;
  power.power.range = ClampRangeInt(6, 1000);
  updaters->castSpellUpdaters.push_back(std::move(power));
  MedalsUpdaterEffectLifeTime barrier;
  barrier.medals = {MedalAt("medal_barrier_5")};
  barrier.creatureBehaviourTypes = {CreatureBehaviourType::LocalPlayer};
  barrier.effectType = EffectType::Barrier;
  updaters->effectLifeTimeUpdaters.push_back(std::move(barrier));
}

// A hint on the canvas at that height: hidden until a lockable is to be shown.
MedalLockableObjectsUnlockHintUi::HintUi MakeHint(SceneBuilding& scene, GameObject* canvas, const std::string& name,
                                                  float y) {
  // The components sit on the root and only the child "Shown" is switched on and off, so hiding
  // the text leaves the display, its agent and the flag on an active object.
  GameObject* root = scene.MakeRect(name, canvas, {0, y}, {1000, 70});
  auto* display = root->AddComponent<MedalUnlockHintDisplay>();
  display->agent = root->AddComponent<LockableObjectAgent>();
  GameObject* shown = scene.MakeRect("Shown", root, {0, 0}, {1000, 70});
  display->text = shown->AddComponent<engine::Text>();
  display->text->SetFontSize(30);
  display->text->SetAlignment(engine::TextAnchor::MiddleCenter);
  // Otherwise the 1000 by 70 text could take clicks meant for what lies under it.
  display->text->SetRaycastTarget(false);
  display->shownObject = shown;
  shown->SetActive(false);
  MedalLockableObjectsUnlockHintUi::HintUi hint;
  hint.root = root->transform();
  hint.displayCommand = display;
  hint.isDisplaying = root->AddComponent<BoolBehaviour>();
  return hint;
}

// The instant hints between the two sides, under the round, the ending hints below the result.
MedalLockableObjectsUnlockHintUi* AddHints(SceneBuilding& scene, GameObject* object, GameObject* canvas) {
  auto* hints = object->AddComponent<MedalLockableObjectsUnlockHintUi>();
  hints->instantHintUi = MakeHint(scene, canvas, "Unlock Hint", -50);
  hints->endingHintUi = MakeHint(scene, canvas, "Ending Unlock Hint", -330);
  // The casts hold because MakeHint stored a MedalUnlockHintDisplay as the command of both hints.
  const std::vector<engine::Ref<MedalUnlockHintDisplay>> displays = {
      static_cast<MedalUnlockHintDisplay*>(hints->instantHintUi.displayCommand.get()),
      static_cast<MedalUnlockHintDisplay*>(hints->endingHintUi.displayCommand.get())};
  Resources& resources = engine::World::Current().resources();
  const std::pair<LockableObjectList*, const char*> groups[] = {
      {resources.Load<LockableObjectList>(kLockableEnvListPath), "new_arena"},
      {resources.Load<LockableObjectList>(kLockableSkinListPath), "new_skin"}};
  for (const auto& [list, heading] : groups) {
    MedalLockableObjectsUnlockHintUi::LockableObjectsGroup group;
    group.lockableObjectList = list;
    // The listener is not told which hint will be used, so it sets the heading on both displays.
    // The text is looked up when the listener runs, which gives the heading in the language of
    // that moment.
    group.onSetupUi.AddListener(
        [displays, heading = std::string(heading)] {
          for (const engine::Ref<MedalUnlockHintDisplay>& display : displays)
            if (display) display->heading = LocalizedText(SceneTextOf(kHintTextsFolder, heading)).ToString();
        },
        hints);
    hints->lockableObjectsGroups.push_back(std::move(group));
  }
  return hints;
}

}  // namespace

// The order matters: skins look up medals, so medals come first. The arenas' lockables are not
// created here and have to be registered before this call; one that is not found is passed over
// and gets no medal.
void RegisterMedalContent(Resources& resources) {
  RegisterSceneTexts(resources, kHintTextsFolder, kHintTexts);
  RegisterMedals(resources);
  RegisterSkins(resources);
  for (const auto& [arena, medal] : kLockedArenas)
    if (auto* lockable = resources.Load<LockableObject>(std::string("Lockables/lockable_") + arena))
      lockable->lockMedal = MedalAt(medal);
  // Runs last, so that OnEnable finds the medals already attached to the skins and arenas that
  // have one.
  for (const char* path : {kLockableEnvListPath, kLockableSkinListPath})
    if (auto* list = resources.Load<LockableObjectList>(path))
      for (const engine::Ref<LockableObject>& lockable : list->lockableObjects)
        if (lockable) lockable->OnEnable();
}

// Follows the order of kMedalNames and leaves out medals that are not registered, so the result
// can be shorter than that list.
std::vector<Medal*> GameMedals() {
  std::vector<Medal*> medals;
  for (const char* name : kMedalNames)
    if (Medal* medal = MedalAt(name)) medals.push_back(medal);
  return medals;
}

void AddMedalsToDuel(SceneBuilding& scene, GameObject* canvas) {
  if (GameResources* resources = GameResources::Instance())
    if (!resources->lockableSkinList)
      resources->lockableSkinList =
          engine::World::Current().resources().Load<LockableObjectList>(kLockableSkinListPath);
  GameObject* object = scene.Make("Medals");
  AddUpdaters(object);
  // OnEnable uses neither wins nor hints, so they can be set after the component is added, as long
  // as that happens before the first kill.
  auto* end = object->AddComponent<MedalsAtMatchEnd>();
  end->wins.medals = {MedalAt("medal_wins_3")};
  end->hints = AddHints(scene, object, canvas);
}

// --- the end of a match ------------------------------------------------------------------------

void MedalsAtMatchEnd::OnEnable() {
  // The round controller has to exist by now: without it no creature is followed, and no win or
  // ending hint comes from this component until it is enabled again.
  VsGameRoundController* rounds = VsGameRoundController::Instance();
  if (!rounds) return;
  for (const engine::Ref<Creature>& creature : rounds->CreatureSequence())
    if (CreatureStats* stats = creature ? creature->Stats() : nullptr) {
      stats->Killed.Add(this, &MedalsAtMatchEnd::OnKilled);
      followed_.emplace_back(stats);
    }
}

void MedalsAtMatchEnd::OnDisable() {
  // Goes by the remembered stats and not by the round controller, which may be gone or hold other
  // creatures by now. Clearing the list lets a later OnEnable start afresh.
  for (const engine::Ref<CreatureStats>& stats : followed_)
    if (stats) stats->Killed.Remove(this, &MedalsAtMatchEnd::OnKilled);
  followed_.clear();
}

// The winner is taken to be the loser's opponent. A win counts when a local player beats the
// computer, so a duel between two local people adds none.
void MedalsAtMatchEnd::OnKilled(CreatureStats* stats) {
  const Creature* loser = stats ? stats->Owner() : nullptr;
  const Creature* winner = loser ? loser->opponent.get() : nullptr;
  const CreatureBehaviour* lost = loser ? loser->Behaviour() : nullptr;
  const CreatureBehaviour* won = winner ? winner->Behaviour() : nullptr;
  if (lost && won && lost->Type() == CreatureBehaviourType::Ai && won->Type() == CreatureBehaviourType::LocalPlayer)
    wins.MedalsChangeProgressPointsBy(1);
  // Shown whoever won, since medals for damage or healing can also be earned in a lost match.
  if (hints) hints->DisplayEndingHints();
}

// --- the hint ----------------------------------------------------------------------------------

engine::Routine MedalUnlockHintDisplay::RoutineCommand() {
  engine::Ref<LockableObject> lockable = agent ? agent->Actor() : nullptr;
  if (!lockable) co_return;
  // Recorded before the text is built, so a lockable without a title counts as shown too.
  shown.push_back(lockable);
  std::string title;
  if (auto* source = dynamic_cast<ILocalizedTextsSource*>(lockable->lockedObject.get()))
    if (std::vector<LocalizedText*> texts = source->GetAllLocalizedTexts(); !texts.empty() && texts.front())
      title = texts.front()->ToString();
  // The heading "New robe unlocked" and the title "Jade Robe" give "New robe unlocked: Jade Robe";
  // without a heading the title stands alone.
  if (text) text->SetText(heading.empty() ? title : heading + ": " + title);
  if (shownObject) shownObject->SetActive(true);
  co_await engine::WaitForSeconds(kShownSeconds);
  // Tested again because the object may have gone during the wait.
  if (shownObject) shownObject->SetActive(false);
}

}  // namespace wx
