#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "duel/creature.h"
#include "duel/creature_action_cast_spell.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/game_controller.h"
#include "duel/remote_mage_behaviour.h"
#include "duel/round_controller.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/testing/ui_fixture.h"
#include "game/game_content.h"
#include "game/rules_content.h"
#include "motion/spawn/template_spawner.h"
#include "presentation/creature_body_parts.h"
#include "presentation/creature_ui.h"
#include "rules/board/elements_board.h"
#include "rules/board/elements_source.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_caster.h"
#include "rules/spells/spell_setting.h"
#include "rules/tests/tile_template.h"

namespace wx {
namespace {

using engine::GameObject;

// Two mages of the game's content play a whole duel on their boards under the round controller,
// everything in instant mode. The test plays both sides. Until every spell has been cast, each
// turn casts the run of like tiles in a row whose spell has been cast least; after that only the
// attacks, the longest run first. When the board holds no such run, a swap of two tiles that
// makes one, else a generation from two like neighbours, else a swap changes the board. The tiles
// come from each mage's element source, a seeded draw.
class MageDuelTest : public engine::testing::UiTest {
 protected:
  static constexpr int kMaxOperations = 400;
  static constexpr int kRowLength = 7;
  // Long enough a duel for every spell to come up.
  static constexpr int kHitPoints = 100;

  MageDuelTest() {
    RegisterGameContent(world());
    CreateGameResources();
    tileTemplate = world().resources().Create<engine::Prefab>("Tile", &board_test::BuildTile);
    mage = MakeMage("Mage", {960, 200});
    rival = MakeMage("Rival", {960, 880});
    mage->opponent = rival;
    rival->opponent = mage;
    rival->index = rival->id = 1;
    GameObject* controller = Make("GameController");
    controller->SetTag(GameController::kTag);
    controller->AddComponent<GameController>();
    rounds = controller->AddComponent<VsGameRoundController>();
    rounds->SetAutoPlayOnStart(false);
    rounds->SetInstant(true);
    rounds->AddCreatureToFaction(mage, 0);
    rounds->AddCreatureToFaction(rival, 1);
    Tick();  // the stats start full
  }

  Creature* MakeMage(const std::string& name, engine::Vector2 boardCentre) {
    GameObject* body = Make(name);
    body->SetActive(false);
    body->SetTag(Creature::kTag);
    auto* creature = body->AddComponent<Creature>();
    body->AddComponent<SpellCaster>()->spellGroupByElements = MageSpellGroups();
    body->AddComponent<ElementsSource>();
    Make(name + " turns", body)->AddComponent<RemoteMageBehaviour>();
    GameObject* model = Make(name + " model", body);
    model->AddComponent<CreatureBodyParts>()->headHole = Make(name + " head", model)->transform();
    body->SetActive(true);
    creature->Stats()->hpTotal = kHitPoints;

    auto* board = Place(name + " board", boardCentre, {700, 200})->AddComponent<ElementsBoard>();
    board->Spawner()->template_ = tileTemplate;
    board->SetOwner(creature);
    auto* ui = Make(name + " interface")->AddComponent<CreatureUi>();
    ui->board = board;
    creature->SetUi(ui);

    creature->ActionController().SetInstant(true);
    creature->Effects()->Instant = true;
    creature->ActionController().SpellConjureStarted.Add(
        [this](CreatureActionController*, CreatureActionCastSpell* action) { ++cast[action->spellInfo->Spell()]; });
    return creature;
  }

  bool Over() const { return mage->Stats()->Dead() || rival->Stats()->Dead(); }
  bool EverySpellCast() {
    for (int at = 0; at < 10; ++at)
      if (cast[SpellSetting::GetAt(at)] == 0) return false;
    return true;
  }

  // Lets every cast, block, watering, heal and overload run to its end: the tree's heal and an
  // overload's last wait take their time in instant mode too.
  void Settle() {
    for (int frame = 0; frame < 100; ++frame) {
      const bool busy = !mage->ActionController().AllComplete() || !rival->ActionController().AllComplete() ||
                        mage->Effects()->HasWorkingEffect() || rival->Effects()->HasWorkingEffect();
      if (!busy) break;
      Tick(0.1f);
    }
    RunFor(4.0f, 0.25f);
  }

  // A run of like tiles in one row: its row, first column, length and element.
  struct Run {
    int row = 0;
    int start = 0;
    int length = 0;
    ElementType element = ElementType::Metal;
  };
  static std::vector<Run> Runs(const std::vector<ElementType>& elements) {
    std::vector<Run> runs;
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < kRowLength;) {
        const ElementType element = elements[row * kRowLength + col];
        int end = col + 1;
        while (end < kRowLength && elements[row * kRowLength + end] == element) ++end;
        if (end - col >= 3) runs.push_back({row, col, end - col, element});
        col = end;
      }
    return runs;
  }
  static std::vector<ElementType> Elements(ElementsBoard* board) {
    std::vector<ElementType> elements;
    for (const auto& tile : board->buttons) elements.push_back(tile->ElementType());
    return elements;
  }
  static SpellSetting* SpellOf(Creature* creature, const Run& run) {
    return creature->SpellCaster()->GetSpellByElement(run.element, run.row > 0);
  }
  // How much the test wants a run cast, or nothing when not at all: first the spells cast least,
  // then the attacks only, the longer the better.
  std::optional<int> Want(Creature* creature, const Run& run) {
    SpellSetting* spell = SpellOf(creature, run);
    if (!EverySpellCast()) return -100 * cast[spell] + run.length;
    if (!spell->IsOffensive()) return std::nullopt;
    return run.length;
  }
  std::optional<std::pair<Run, int>> BestRun(Creature* creature, const std::vector<ElementType>& elements) {
    std::optional<std::pair<Run, int>> best;
    for (const Run& run : Runs(elements))
      if (const std::optional<int> want = Want(creature, run); want && (!best || *want > best->second))
        best = {run, *want};
    return best;
  }

  // Selects the slots and performs what they form.
  static void Consume(ElementsBoard* board, const std::vector<int>& slots) {
    for (int slot : slots) board->AddActiveButtonAt(slot);
    ASSERT_EQ(board->ConsumeActiveButtons(), 1);
  }

  void PlayOperation(Creature* creature) {
    ElementsBoard* board = creature->ElementsBoard();
    const std::vector<ElementType> elements = Elements(board);
    if (const auto best = BestRun(creature, elements)) {
      std::vector<int> slots;
      for (int i = 0; i < best->first.length; ++i)
        slots.push_back(best->first.row * kRowLength + best->first.start + i);
      return Consume(board, slots);
    }
    // Neighbours in a row, then the two tiles of a column.
    std::vector<std::pair<int, int>> pairs;
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col + 1 < kRowLength; ++col)
        pairs.emplace_back(row * kRowLength + col, row * kRowLength + col + 1);
    for (int col = 0; col < kRowLength; ++col) pairs.emplace_back(col, kRowLength + col);
    std::optional<std::pair<int, int>> swap;
    int swapWant = 0;
    for (const auto& [a, b] : pairs) {
      if (elements[a] == elements[b]) continue;
      std::vector<ElementType> swapped = elements;
      std::swap(swapped[a], swapped[b]);
      if (const auto best = BestRun(creature, swapped); best && (!swap || best->second > swapWant)) {
        swap = {a, b};
        swapWant = best->second;
      }
    }
    if (swap) return Consume(board, {swap->first, swap->second});
    for (const auto& [a, b] : pairs)
      if (elements[a] == elements[b]) return Consume(board, {a, b});
    // A swap that brings two like tiles together, for a generation next; each time another one,
    // so that two swaps never undo each other for good.
    std::vector<std::pair<int, int>> pairing;
    for (const auto& [a, b] : pairs) {
      std::vector<ElementType> swapped = elements;
      std::swap(swapped[a], swapped[b]);
      for (const auto& [c, d] : pairs)
        if (swapped[c] == swapped[d]) {
          pairing.emplace_back(a, b);
          break;
        }
    }
    const auto& chosen = pairing.empty() ? pairs : pairing;
    const auto& [a, b] = chosen[static_cast<std::size_t>(changes++) % chosen.size()];
    Consume(board, {a, b});
  }

  engine::Prefab* tileTemplate = nullptr;
  Creature* mage = nullptr;
  Creature* rival = nullptr;
  VsGameRoundController* rounds = nullptr;
  std::map<SpellSetting*, int> cast;
  // How often the board was changed without a run in sight.
  int changes = 0;
};

TEST_F(MageDuelTest, PlaysEverySpellAndEndsWithOneMageDead) {
  rounds->Play();
  Tick();  // the boards fill once the match plays
  int operations = 0;
  for (; operations < kMaxOperations && !Over(); ++operations) {
    Creature* creature = rounds->CurrentCreature();
    ASSERT_TRUE(creature);
    CreatureTurnBasedBehaviour* turns = creature->TurnBasedBehaviour();
    ASSERT_TRUE(turns->CanDoOperation()) << creature->name() << " after " << operations << " operations";
    PlayOperation(creature);
    Settle();
    if (Over()) break;
    // Spending the last turn ends the round: the round controller runs the round's end and the
    // next creature's start.
    turns->RemoveTurnsByPriority(1);
    Settle();
  }
  ASSERT_TRUE(Over()) << "after " << operations << " operations, hit points " << mage->Stats()->HpCurrent() << " and "
                      << rival->Stats()->HpCurrent();
  EXPECT_NE(mage->Stats()->Dead(), rival->Stats()->Dead());
  for (int at = 0; at < 10; ++at) EXPECT_GT(cast[SpellSetting::GetAt(at)], 0) << SpellSetting::GetAt(at)->name();
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), ::testing::IsEmpty());
  EXPECT_THAT(logs().Texts(engine::LogType::Error), ::testing::IsEmpty());
}

}  // namespace
}  // namespace wx
