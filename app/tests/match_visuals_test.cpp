// A match plays the same whether its spells' and effects' visuals are there or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headless_match.h"
#include "engine/world.h"
#include "presentation/effect_power_visuals.h"

namespace wx {
namespace {

// The operation lines and the outcome line of the match of `seed`; without the visuals, the
// creatures' effect visuals are taken off the stage before the match starts.
std::vector<std::string> MatchLines(int seed, bool withVisuals) {
  engine::World world;
  engine::WorldScope scope(world);
  std::string error;
  EXPECT_TRUE(SetUpComputerMatch(world, seed, error)) << error;
  if (!withVisuals)
    for (CreatureEffectsDisplayer* displayer : world.FindObjectsOfType<CreatureEffectsDisplayer>())
      engine::Destroy(displayer->gameObject());
  std::vector<std::string> lines;
  const MatchOutcome outcome =
      PlayOutMatch(world, [&](const CreatureOperation& operation) { lines.push_back(OperationLine(operation)); });
  lines.push_back(MatchLine(1, seed, outcome));
  world.Quit();
  return lines;
}

TEST(MatchVisualsTest, ASeededMatchGivesTheSameLinesWithAndWithoutItsVisuals) {
  const std::vector<std::string> shown = MatchLines(5, true);
  const std::vector<std::string> hidden = MatchLines(5, false);
  ASSERT_GT(shown.size(), 1u);
  EXPECT_EQ(shown, hidden);
}

}  // namespace
}  // namespace wx
