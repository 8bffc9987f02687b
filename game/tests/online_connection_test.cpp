/*
 * Checks that the online login component, once the game's content is registered, holds a guest
 * name in the current language as its default display name.
 */
#include "game/online_connection.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/testing/fixture.h"
#include "game/game_content.h"
#include "localization/localization.h"
#include "online/login_manager.h"

namespace wx {
namespace {

class OnlineConnectionTest : public engine::testing::EngineTest {};

TEST_F(OnlineConnectionTest, APlayerWithoutANameOfTheirOwnPlaysAsAGuestNamedInTheGamesLanguage) {
  RegisterGameContent(world());
  // Set before OnlineServicesObject() is asked for the component, so the name is read under
  // Chinese.
  Localization::SetCurrentLanguage(LocalizationLanguageTypes::Chinese);
  auto* login = OnlineServicesObject()->GetComponent<online::EosLoginManagerLoginByDeviceId>();
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->defaultDisplayName, "游客");
}

}  // namespace
}  // namespace wx
