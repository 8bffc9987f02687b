/*
 * Checks that clipboard text belongs to the current world: text set inside a nested WorldScope
 * stays there, and the outer world's text is back once the scope ends.
 */
#include "engine/clipboard.h"

#include <gtest/gtest.h>

#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace engine {
namespace {

class ClipboardTest : public testing::EngineTest {};

TEST_F(ClipboardTest, EachWorldKeepsItsOwnText) {
  EXPECT_EQ(Clipboard::GetText(), "");
  Clipboard::SetText("copied");
  EXPECT_EQ(Clipboard::GetText(), "copied");
  World other;
  {
    WorldScope scope(other);
    EXPECT_EQ(Clipboard::GetText(), "");
    Clipboard::SetText("other");
  }
  EXPECT_EQ(Clipboard::GetText(), "copied");
}

}  // namespace
}  // namespace engine
