/*
 * Checks that a symbol shows the icon and palette colour of its element and repeats neither when
 * the same element is set again. The fixture registers one element, fire, and each sync gets
 * listeners that append to two lists, so the test reads the order and the number of notifications.
 */
#include "presentation/element_info_sync.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "engine/testing/fixture.h"
#include "ui/displayers/color_palette_color.h"

namespace wx {
namespace {

using ::testing::ElementsAre;

class ElementInfoSyncTest : public engine::testing::EngineTest {
 protected:
  ElementInfoSyncTest() {
    auto* red = world().resources().Create<ColorPaletteColor>("red");
    red->color = engine::Color(1, 0.2f, 0.1f, 1);
    fire->paletteColor = red;
    fire->icon = world().resources().Create<engine::Sprite>("flame");
  }

  ElementInfoSync* MakeSync() {
    auto* sync = Make("Symbol")->AddComponent<ElementInfoSync>();
    // Attached before the first sync, so the lists also catch the values given out for no element;
    // a null sprite is written down as "none".
    sync->icon.AddListener(
        [this](engine::Ref<engine::Sprite> sprite) { shown.push_back(sprite ? sprite->name() : "none"); });
    sync->color.AddListener([this](engine::Color color) { colors.push_back(color); });
    return sync;
  }

  ElementInfo* fire = world().resources().CreateAt<ElementInfo>("Elements/fire", "fire");
  std::vector<std::string> shown;
  std::vector<engine::Color> colors;
};

TEST_F(ElementInfoSyncTest, ShowsTheElementsIconAndColourOncePerNewElement) {
  ElementInfoSync* sync = MakeSync();
  sync->SyncInfo();
  EXPECT_EQ(sync->ElementType(), ElementType::Metal);  // no element yet
  EXPECT_THAT(shown, ElementsAre("none"));
  EXPECT_THAT(colors, ElementsAre(engine::Color::white));

  sync->SetElementType(ElementType::Fire);
  // Setting the same type again adds nothing to either list.
  sync->SetElementType(ElementType::Fire);
  EXPECT_EQ(sync->Actor().get(), fire);
  EXPECT_EQ(sync->ElementType(), ElementType::Fire);
  EXPECT_THAT(shown, ElementsAre("none", "flame"));
  EXPECT_THAT(colors, ElementsAre(engine::Color::white, engine::Color(1, 0.2f, 0.1f, 1)));
}

}  // namespace
}  // namespace wx
