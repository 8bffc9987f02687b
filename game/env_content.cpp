/*
 * Fills the resources with the match set-up from a table of environments, and gives a generator
 * its lists of opponent alternatives. RegisterEnvContent makes the lockable list and the
 * randomizer first, then turns each row of the table into an EnvSettings with its texts, and
 * enters the rows with a random weight in both. RegisterConfigures then hands that one randomizer
 * to the battle and the encounter configure. The spells that rows name have to be registered
 * before, as they are loaded while the rows are read. SetupCreatureConfigureGenerator stands apart
 * and works only on the generator passed in.
 */
#include "game/env_content.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "duel/battle_game_configure.h"
#include "duel/creature_configure.h"
#include "duel/creature_configure_generator.h"
#include "duel/encounter_game_configure.h"
#include "duel/env_randomizer.h"
#include "duel/env_settings.h"
#include "engine/enum_names.h"
#include "engine/math/color.h"
#include "game/content_texts.h"
#include "localization/localization_text_asset.h"
#include "progression/choice_by_game_mode_saver.h"
#include "progression/lockable_object.h"
#include "progression/lockable_object_list.h"
#include "rules/spells/spell_setting.h"

namespace wx {

namespace {

using engine::Resources;

// One row of the table below. Rows are filled by position, so only fields at the end can be left
// out, and a new field put between the others would shift the values of the rows.
struct EnvContent {
  EnvType type;
  const char* titleChinese;
  const char* titleEnglish;
  const char* descriptionChinese;
  const char* descriptionEnglish;
  // The element drawn more often on every board; none when it is Metal with a weight of 0.
  ElementType bonusElement = ElementType::Metal;
  float bonusWeight = 0;
  // The spell cast at every round start, by asset name; none when empty.
  const char* spell = "";
  bool upsideDown = false;
  // Its weight in the randomizer; 0 keeps it out of the lockable list.
  int randomWeight = 0;
  // The arena's colour, its ground's and its name's in the duel.
  engine::Color color = engine::Color::white;
};

// Channels from 0 to 255 become 0 to 1: 0x8F is 143, and 143 / 255.0f gives about 0.56. The float
// divisor keeps this from being an integer division.
constexpr engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

constexpr ElementType kMetal = ElementType::Metal;
constexpr ElementType kWood = ElementType::Wood;
constexpr ElementType kWater = ElementType::Water;
constexpr ElementType kFire = ElementType::Fire;
constexpr ElementType kEarth = ElementType::Earth;

// Every environment type but Random, which only asks for one of these.
const EnvContent kEnvs[] = {
    {EnvType::Default, "山谷", "Valley", "宁静的山谷，没有特别之处。",
     "A quiet valley with nothing out of the ordinary.", kMetal, 0, "", false, 2, Rgb(0x8F, 0xBF, 0x70)},
    {EnvType::ElementWater, "湖泊", "Lake", "水元素出现得更多。", "Water elements come more often.", kWater, 1, "",
     false, 10, Rgb(0x4F, 0x9A, 0xE8)},
    {EnvType::ElementWood, "森林", "Forest", "木元素出现得更多。", "Wood elements come more often.", kWood, 1, "",
     false, 10, Rgb(0x4C, 0xB0, 0x55)},
    {EnvType::ElementFire, "火山", "Volcano", "火元素出现得更多。", "Fire elements come more often.", kFire, 1, "",
     false, 10, Rgb(0xF0, 0x5A, 0x32)},
    {EnvType::ElementEarth, "荒漠", "Desert", "土元素出现得更多。", "Earth elements come more often.", kEarth, 1, "",
     false, 10, Rgb(0xD9, 0xB0, 0x66)},
    {EnvType::ElementMetal, "矿山", "Mine", "金元素出现得更多。", "Metal elements come more often.", kMetal, 1, "",
     false, 10, Rgb(0xE0, 0xC8, 0x5C)},
    {EnvType::SkillWaterRain, "雨林", "Rainforest", "每个回合开始时，甘霖落在本回合的法师身上。",
     "At the start of every round, rain falls on the mage whose round it is.", kMetal, 0, "water_in_rain", false, 6,
     Rgb(0x45, 0xBF, 0xA5)},
    {EnvType::SkillWaterWave, "海岸", "Coast", "每个回合开始时，一道波浪涌向本回合的法师。",
     "At the start of every round, a wave rolls at the mage whose round it is.", kMetal, 0, "water_out_wave", false, 6,
     Rgb(0x3F, 0x80, 0xD9)},
    {EnvType::SkillWoodVine, "荆棘林", "Thicket", "每个回合开始时，荆棘缠上本回合的法师。",
     "At the start of every round, thorns grow around the mage whose round it is.", kMetal, 0, "wood_out_thorn", false,
     6, Rgb(0x7A, 0xA0, 0x3C)},
    {EnvType::SkillFireBlaze, "炎原", "Burning Plain", "每个回合开始时，本回合的法师身燃疾火。",
     "At the start of every round, the mage whose round it is catches blazing speed.", kMetal, 0, "fire_in_haste",
     false, 6, Rgb(0xF5, 0x8C, 0x2E)},
    {EnvType::SkillEarthStorm, "风沙谷", "Sandstorm Canyon", "每个回合开始时，风沙扑向本回合的法师。",
     "At the start of every round, a sandstorm sweeps over the mage whose round it is.", kMetal, 0,
     "earth_out_sandstorm", false, 6, Rgb(0xC8, 0x96, 0x5A)},
    {EnvType::SkillInverse, "倒影湖", "Mirror Lake", "每个回合开始时，本回合法师的元素上下颠倒。",
     "At the start of every round, the elements of the mage whose round it is turn upside down.", kMetal, 0, "", true,
     6, Rgb(0xB4, 0xCC, 0xF0)},
    {EnvType::StoryBoss, "魔王殿", "Demon Hall", "最后的决战之地。", "Where the last duel is fought.", kMetal, 0, "",
     false, 0, Rgb(0xA0, 0x5C, 0xC8)},
};

ChoiceByGameModeSaver* MakeChoiceSaver(Resources& resources, const char* path, int min, int max) {
  // The name is what follows the last slash: "Choices/env_choice" gives "env_choice". A path
  // without a slash is kept whole, since npos + 1 wraps to 0.
  const std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
  auto* saver = resources.CreateAt<ChoiceByGameModeSaver>(path, name);
  saver->min = min;
  saver->max = max;
  return saver;
}

void RegisterConfigures(Resources& resources, EnvRandomizer* randomizer) {
  auto* battle = resources.CreateAt<BattleGameConfigure>(kBattleGameConfigurePath, "battle_game_configure");
  battle->envRandomizer = randomizer;
  // Environments by type value; skins by id (255 is none).
  battle->envChoiceSaver = MakeChoiceSaver(resources, kEnvChoiceSaverPath, 0, 1000);
  battle->skinChoiceSaver = MakeChoiceSaver(resources, kSkinChoiceSaverPath, 0, 255);
  // From 1 to 100 hit points, 1 to 10 turns and 3 to 7 tiles per row.
  battle->hpOffsetChoiceSaver =
      MakeChoiceSaver(resources, kHpOffsetChoiceSaverPath, 1 - CreatureConfigure::DefaultHpTotal, 70);
  // The saved value is an offset to the default, so a lower limit of 1 - default comes to 1
  // whatever the default is. The upper limit is a plain number and its result moves with the
  // default: with a default of 3, -2 to 7 gives 1 to 10 turns.
  battle->actionPointsOffsetChoiceSaver = MakeChoiceSaver(resources, kActionPointsOffsetChoiceSaverPath,
                                                          1 - CreatureConfigure::DefaultActionPointsCount, 7);
  battle->boardLengthOffsetChoiceSaver =
      MakeChoiceSaver(resources, kBoardLengthOffsetChoiceSaverPath, 3 - CreatureConfigure::DefaultBoardLength, 0);

  auto* encounter = resources.CreateAt<EncounterGameConfigure>(kEncounterGameConfigurePath, "encounter_game_configure");
  encounter->envRandomizer = randomizer;
  // The player's creature in an encounter: the basic mage.
  auto player = std::make_shared<CreatureConfigureBasic>();
  player->hpTotal = CreatureConfigure::DefaultHpTotal;
  player->turnsPerRound = CreatureConfigure::DefaultActionPointsCount;
  player->elementsPerRow = CreatureConfigure::DefaultBoardLength;
  // Set through the class and not on the configure made above, so the creature does not belong to
  // that object.
  EncounterGameConfigure::PcCreatureConfig() = std::move(player);
}

// One alternative of the generator: its value, difficulty modifier, weight and description line.
struct Alternative {
  int value;
  float difficultyMod;
  float weight;
  const char* description;
};

// The pointer to member says which int field of C takes the value, so one function serves the
// choice types for row length, hit points and turns. C also needs difficultyMod, weight and
// description; its other fields keep their defaults.
template <class C>
std::vector<C> Choices(int C::*field, std::initializer_list<Alternative> alternatives) {
  std::vector<C> choices;
  for (const Alternative& alternative : alternatives) {
    C choice;
    choice.*field = alternative.value;
    choice.difficultyMod = alternative.difficultyMod;
    choice.weight = alternative.weight;
    choice.description = alternative.description;
    choices.push_back(choice);
  }
  return choices;
}

}  // namespace

void RegisterEnvContent(Resources& resources) {
  auto* lockables = resources.CreateAt<LockableObjectList>(kLockableEnvListPath, "lockable_envs");
  auto* randomizer = resources.CreateAt<EnvRandomizer>(kEnvRandomizerPath, "env_randomizer");
  randomizer->randomizerMemorySettings.memoryKey = "env";
  for (const EnvContent& content : kEnvs) {
    // The resource path, both text keys and the lockable's name are built from this, so a changed
    // enum name changes them all.
    const std::string name = "env_" + std::string(engine::EnumName(content.type));
    auto* env = resources.CreateAt<EnvSettings>(std::string(EnvSettings::kResourceFolder) + "/" + name, name);
    env->envType = content.type;
    env->title = MakeText(resources, name, content.titleChinese, content.titleEnglish);
    env->description = MakeText(resources, name + "_d", content.descriptionChinese, content.descriptionEnglish);
    if (content.bonusWeight > 0) env->bonusElementWeights = {{content.bonusElement, content.bonusWeight}};
    env->elementUpSideDown = content.upsideDown;
    env->overrideGroundColor = true;
    env->groundColor = content.color;
    // Reads the first character, so a row's spell may be empty but not null. A spell that does not
    // load leaves the environment without its skill but still registered.
    if (*content.spell)
      if (auto* spell = resources.Load<SpellSetting>(std::string("Spells/") + content.spell))
        env->castSpellSkills = {{spell, 0}};
    // With a weight of 0 the environment can still be loaded by its path, but it gets no lockable
    // and no entry in the randomizer, as with StoryBoss.
    if (content.randomWeight <= 0) continue;
    auto* lockable = resources.CreateAt<LockableObject>("Lockables/lockable_" + name, "lockable_" + name);
    lockable->lockedObject = env;
    lockables->lockableObjects.emplace_back(lockable);
    // The table's weights add up to 2 + 5 * 10 + 6 * 6 = 88. Taken as plain shares, Default has 2
    // / 88, about 2 %, and each element environment 10 / 88, about 11 %.
    randomizer->envTypeWeightDict.SetKeyValue(content.type, content.randomWeight);
  }
  RegisterConfigures(resources, randomizer);
}

void SetupCreatureConfigureGenerator(CreatureConfigureGenerator& generator) {
  using Generator = CreatureConfigureGenerator;
  // In UTF-8 each of these takes three bytes, so a name has to be put together from whole
  // characters, not single chars.
  generator.nameCharacters = "玄清灵虚明真元妙云鹤松竹青石山泉风月";
  // A shorter row leaves fewer chains to cast from.
  generator.elementsPerRowChoices = Choices(&Generator::ChoiceElementsPerRow::elementsPerRow,
                                            {{7, 0, 3, ""}, {6, -0.5f, 1, "行列稍短"}, {5, -1, 1, "行列很短"}});
  // In this list and its two neighbours the usual case has a modifier of 0, the largest weight and
  // no description. The three modifiers add up to between -1 - 1 - 1.5 = -3.5 and 0 + 2 + 1.5 =
  // 3.5.
  generator.hpChoices = Choices(&Generator::ChoiceHp::hp,
                                {{20, -1, 1, "体弱"}, {30, 0, 3, ""}, {40, 1, 2, "体壮"}, {50, 2, 1, "铜皮铁骨"}});
  generator.turnsChoices =
      Choices(&Generator::ChoiceTurns::turns, {{2, -1.5f, 1, "行动迟缓"}, {3, 0, 4, ""}, {4, 1.5f, 1, "行动迅捷"}});
  // Even weights, or one element three times as likely.
  generator.weightedElementTypesChoices.assign(1, {});
  // Emptied explicitly, so the even entry has no favoured element whatever a new choice starts
  // with.
  generator.weightedElementTypesChoices[0].specialWeightedElementTypes.clear();
  generator.weightedElementTypesChoices[0].weight = 5;
  for (const auto& [element, description] :
       std::vector<std::pair<ElementType, const char*>>{{kMetal, "擅长金系法术"},
                                                        {kWood, "擅长木系法术"},
                                                        {kWater, "擅长水系法术"},
                                                        {kFire, "擅长火系法术"},
                                                        {kEarth, "擅长土系法术"}}) {
    Generator::ChoiceWeightedElementTypes choice;
    // Against a weight of 1 for each of the other four, 3 gives this element 3 / 7 of the draws,
    // about 43 %, instead of a fifth.
    choice.specialWeightedElementTypes = {{element, 3}};
    choice.difficultyMod = 0.5f;
    choice.description = description;
    generator.weightedElementTypesChoices.push_back(choice);
  }
}

}  // namespace wx
