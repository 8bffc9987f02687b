/*
 * Builds the story's data in code and answers lookups into it. Registration creates the texts, the
 * level storage and five levels, each filled by small helpers and then given its own boards,
 * goals, hint triggers and reward. The map's mountains and the cut-scene pages are constant tables
 * instead, read through two functions. A level's cut-scene info ties the two sides together: its
 * mountain and marker numbers are positions in the mountain table, and a page is found by matching
 * them, so levels and tables must be changed together.
 */
#include "game/story_content.h"

#include <vector>

#include "duel/env_settings.h"
#include "game/content_texts.h"
#include "game/encounter_content.h"
#include "game/scene_building.h"
#include "localization/localization_text_asset.h"
#include "progression/game_level.h"
#include "progression/story_game_level_storage.h"

namespace wx {

namespace {

using E = ElementType;
using Type = CreatureOperation::OperationType;
using Cutscene = CutsceneInfo::CutsceneType;

// Each row is the text's name, then English, then Chinese. The mountain and page tables below
// refer to these names, and a name without a row would be shown as it stands by StoryTextOf.
constexpr SceneText kStoryTexts[] = {
    {"story", "Story", "故事"},
    {"map_title", "The Road over Two Mountains", "双岳行"},
    {"mountain_0", "Mount Tai, the Eastern Peak", "东岳泰山"},
    {"mountain_1", "Mount Hua, the Western Peak", "西岳华山"},
    {"marker_level_00", "Level 1: the first spark", "第一关：星火"},
    {"marker_level_01", "Level 2: across the rows", "第二关：换行"},
    {"marker_level_02", "Level 3: what wood gives", "第三关：木生火"},
    {"marker_level_03", "Level 4: the long watch", "第四关：长守"},
    {"marker_level_04", "Level 5: the summit duel", "第五关：绝顶之战"},
    {"summit_0", "Summit of Mount Tai", "泰山之巅"},
    {"summit_1", "Summit of Mount Hua", "华山之巅"},
    {"you", "You", "你"},
    {"hidden", "In the clouds", "云雾之中"},
    {"continue", "Continue", "继续"},
    {"to_map", "On to the map", "前往地图"},
    {"next_level", "Next level", "下一关"},
    {"retry", "Try again", "再试一次"},
    {"home", "Home", "主页"},
    {"reward", "Stamp won: {0} “{1}”", "赢得印章：{0}「{1}」"},
    {"opening",
     "The five elements have fallen out of balance. Old master Qingxu sends you, his last pupil, up Mount Tai "
     "and then Mount Hua: at each stop a mage waits to test what you have learnt.",
     "五行失衡。青虚老师派你这最后一个弟子先登泰山，再上华山：每一站都有一位法师等着考验你所学。"},
    {"opening_picture", "A young mage at the foot of Mount Tai, at dawn", "黎明时分，年轻的法师站在泰山脚下"},
    {"ending",
     "On the summit of Mount Hua the last mage bows. Metal, wood, water, fire and earth turn in their circle "
     "again, and you walk down the mountain a master.",
     "华山之巅，最后一位法师躬身认输。金木水火土重又循环相生，你以师者之身走下山去。"},
    {"ending_picture", "The five elements circling over the summit of Mount Hua", "五行在华山之巅循环流转"},
};

// Three levels and a summit here, two levels and a summit on the next mountain: five levels in
// all. Markers count from 0 on each mountain, so level_03 is mountain 1, marker 0.
constexpr const char* kMountain0Markers[] = {"marker_level_00", "marker_level_01", "marker_level_02", "summit_0"};
constexpr const char* kMountain1Markers[] = {"marker_level_03", "marker_level_04", "summit_1"};
constexpr StoryMountain kMountains[] = {
    {"mountain_0", kMountain0Markers},
    {"mountain_1", kMountain1Markers},
};

// A page belongs to one type, mountain and marker. The opening is tied to level_00's place and the
// ending to level_04's; moving either level on the map means changing its row here.
constexpr StoryPage kPages[] = {
    {Cutscene::Opening, 0, 0, "opening", "opening_picture", StoryPicture::Opening},
    {Cutscene::Ending, 1, 1, "ending", "ending_picture", StoryPicture::Ending},
};

// Chinese comes first here, the other way round from the text table above; both are plain strings,
// so a mix-up would compile.
struct Hint {
  const char* chinese;
  const char* english;
};

// For "level_00" this gives the asset Levels/level_00 and the hint text lv_level_00_hint. Settings
// that the caller does not touch keep the defaults of GameLevel.
GameLevel* MakeLevel(engine::Resources& resources, const std::string& name, const Hint& hint) {
  auto* level = resources.CreateAt<GameLevel>("Levels/" + name, name);
  level->hint = MakeText(resources, "lv_" + name + "_hint", hint.chinese, hint.english);
  return level;
}

EnvSettings* Env(engine::Resources& resources, const char* name) {
  return resources.Load<EnvSettings>(std::string(EnvSettings::kResourceFolder) + "/" + name);
}

// A stamp the encounters give too, as a level's reward.
StampAsset* Stamp(engine::Resources& resources, const char* name) {
  // Looked up while the levels are being registered, so the encounters' stamps have to be
  // registered before the story.
  return resources.Load<StampAsset>(std::string(kWinStampAssetsPath) + "/" + name);
}

// The opponent's basics and its play; the note says who it is.
void SetOpponent(GameLevel& level, const char* note, int hp, int turns, float intelligence, float aggressive) {
  level.editorComment = note;
  level.npcConfigBasic.hpTotal = hp;
  level.npcConfigBasic.turnsPerRound = turns;
  level.npcConfigAdvanced.intelligence = intelligence;
  level.npcConfigAdvanced.aggressive = aggressive;
}

// Despite the name, this mostly records a place: four levels carry an enabled opening, but only
// the one at mountain 0, marker 0 has a page. The duel's result button also reads it, to say that
// the map comes next.
void AddOpening(GameLevel& level, int mountain, int marker) {
  level.cutsceneInfo = {true, Cutscene::Opening, mountain, marker};
}

// Creates the levels in the story's order. They share one function because the last level points
// back to the first.
void RegisterLevels(engine::Resources& resources) {
  // A straw dummy that barely moves; three fires wait in the player's front row: one cast of
  // Flame ends it.
  GameLevel* first = MakeLevel(resources, "level_00",
                               {"在前排依次选中相连的三个火，再确认施放火焰。",
                                "Select the three front-row fire tiles in turn, then confirm: they cast Flame."});
  SetOpponent(*first, "A straw dummy, ended by the first cast.", 10, 1, 0.1f, 0.1f);
  // The hint's front row is the top row. Its first three tiles are the fires, so Flame can be cast
  // without moving a tile.
  first->pcConfigGame.topRowSetup.predefinedElements = {E::Fire, E::Fire,  E::Fire, E::Water,
                                                        E::Wood, E::Earth, E::Metal};
  // The trigger names the spell as well as the kind of operation, so it describes a cast of Flame
  // and not just a cast.
  first->hintFinishOperationTriggers = {{Type::SpellCast, false, SpellType::FireOutFlame}};
  first->tutorialInputHintsVisible = true;
  first->endingTime = 3;
  first->stampReward = Stamp(resources, "fire_seal");
  AddOpening(*first, 0, 0);

  // A swap between the rows brings the third water next to the two.
  GameLevel* second =
      MakeLevel(resources, "level_01",
                {"把前排的水换到后排，凑成三个水。", "Swap a tile between the two rows to line up three waters."});
  SetOpponent(*second, "Apprentice of the stream", 16, 2, 0.3f, 0.5f);
  // The third tiles of the rows are the ones to exchange: metal here, water above. After the swap
  // this row starts with water, water, water.
  second->pcConfigGame.bottomRowSetup.predefinedElements = {E::Water, E::Water, E::Metal, E::Wood,
                                                            E::Fire,  E::Earth, E::Metal};
  second->pcConfigGame.topRowSetup.predefinedElements = {E::Earth, E::Fire,  E::Water, E::Wood,
                                                         E::Metal, E::Earth, E::Wood};
  // A swap involves no spell, so the spell is left at its default value.
  second->hintFinishOperationTriggers = {{Type::Swap, true, SpellType{}}};
  second->stampReward = Stamp(resources, "water_seal");
  AddOpening(*second, 0, 1);

  // Two woods generate a fire; the forest makes wood come often. The opponent falls within four
  // rounds or the player does.
  GameLevel* third = MakeLevel(resources, "level_02",
                               {"连接两个木，生出一个火。四个回合内击败对手。",
                                "Join two woods to generate fire. Defeat the opponent within four rounds."});
  SetOpponent(*third, "Keeper of the grove", 22, 3, 0.5f, 0.8f);
  third->envSettings = Env(resources, "env_ElementWood");
  // The two woods stand first, next to each other, ready to be joined. The two fires beside them
  // are one short of the three that Flame uses in the first level.
  third->pcConfigGame.bottomRowSetup.predefinedElements = {E::Wood,  E::Wood,  E::Fire, E::Fire,
                                                           E::Water, E::Metal, E::Earth};
  third->hintFinishOperationTriggers = {{Type::Generate, false, SpellType{}}};
  // The settings are written through a pointer that is not created here, so GameLevel has to bring
  // the object with it.
  third->goalKillInRoundsSettings->enabled = true;
  third->goalKillInRoundsSettings->roundsLimit = 4;
  third->stampReward = Stamp(resources, "wood_seal");
  AddOpening(*third, 0, 2);

  // A strong opponent that comes back: surviving three rounds is the win.
  GameLevel* fourth = MakeLevel(
      resources, "level_03",
      {"坚持三个回合。对手倒下还会再起。", "Hold out for three rounds. The opponent rises again when it falls."});
  SetOpponent(*fourth, "Warden of the pass", 36, 2, 0.7f, 0.9f);
  // The only level that sets the player's hit points: 40 against the opponent's 36, for a fight
  // that is about lasting.
  fourth->pcConfigBasic.hpTotal = 40;
  fourth->envSettings = Env(resources, "env_SkillFireBlaze");
  fourth->npcConfigAdvanced.canRespawn = true;
  // The goal counts rounds, and zero target kills means that none is asked for besides them, which
  // suits an opponent that rises again.
  fourth->goalFinishRounds = true;
  fourth->targetRoundNumber = 3;
  fourth->targetKills = 0;
  fourth->stampReward = Stamp(resources, "pine_seal");
  AddOpening(*fourth, 1, 0);

  // The last duel, against a full mage: its ending is shown on the summit.
  GameLevel* last =
      MakeLevel(resources, "level_04",
                {"施放水浪，并在两排之间换一次位置。", "Cast Wave, and swap a tile between the two rows."});
  SetOpponent(*last, "Master of Mount Hua", 30, 3, 1, 0.8f);
  last->envSettings = Env(resources, "env_SkillWaterRain");
  // One trigger for each half of the hint, the cast of Wave and the swap.
  last->hintFinishOperationTriggers = {{Type::SpellCast, false, SpellType::WaterOutWave},
                                       {Type::Swap, true, SpellType{}}};
  last->stampReward = Stamp(resources, "crane_seal");
  last->isEndingLevel = true;
  // Mountain 1, marker 1 must match the ending's row in the page table; with other numbers
  // StoryPageOf would find no page for it.
  last->cutsceneInfo = {true, Cutscene::Ending, 1, 1};
  last->startLevel = first;
}

}  // namespace

// The view points into a constant table that lives as long as the program, so callers may keep it.
std::span<const StoryMountain> StoryMountains() { return kMountains; }

// All three keys must match and the cut-scene must be enabled. An opening at mountain 0, marker 1,
// as level_01 has, gives null although it is enabled, so callers have to handle null. A page that
// is found points into the constant table and is not the caller's to free.
const StoryPage* StoryPageOf(const CutsceneInfo& cutscene) {
  for (const StoryPage& page : kPages)
    if (cutscene.enabled && page.type == cutscene.type && page.mountainIndex == cutscene.mountainIndex &&
        page.levelIndex == cutscene.levelIndex)
      return &page;
  return nullptr;
}

// When no asset has this name, the name itself becomes the default text, so a missing text shows
// up on screen by its name instead of as a blank.
LocalizedText StoryTextOf(const std::string& name) {
  LocalizationTextAsset* asset = SceneTextOf(kStoryTextsFolder, name);
  LocalizedText text(asset);
  if (!asset) text.defaultText = name;
  return text;
}

// The storage is created without being handed the levels; the two are registered side by side,
// each under its own path.
void RegisterStoryContent(engine::Resources& resources) {
  RegisterSceneTexts(resources, kStoryTextsFolder, kStoryTexts);
  resources.CreateAt<StoryGameLevelStorage>(StoryGameLevelStorage::kResourcePath, "story_levels");
  RegisterLevels(resources);
}

}  // namespace wx
