/*
 * Checks that each EaseType selects the engine's easing curve of the same name.
 */
#include "framework/ease_type.h"

#include <gtest/gtest.h>

#include "engine/enum_names.h"

namespace wx {
namespace {

TEST(EaseTypeTest, EachTypeNamesTheCurveOfTheSameName) {
  for (EaseType type : engine::EnumValues<EaseType>()) {
    EXPECT_EQ(engine::easing::Name(static_cast<int>(type)), engine::EnumName(type));
    auto f = GetEasingFunction(type);
    // The arguments are start, end and progress, so each curve must begin at 2 and finish at 6.
    EXPECT_FLOAT_EQ(f(2, 6, 0), 2) << engine::EnumName(type);
    EXPECT_FLOAT_EQ(f(2, 6, 1), 6) << engine::EnumName(type);
  }
  EXPECT_FLOAT_EQ(GetEasingFunction(EaseType::linear)(0, 10, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(GetEasingFunction(EaseType::easeInQuad)(0, 1, 0.5f), 0.25f);
}

}  // namespace
}  // namespace wx
