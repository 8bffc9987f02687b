#pragma once
// A board tile as the scenes build it: a button with an icon and a hidden tint overlay, and the
// two flags presentation follows. Tests that fill a board make its tiles from this template.
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/numbers/bool_behaviour.h"
#include "rules/board/spell_element_button.h"
#include "ui/buttons/button_extended.h"

namespace wx::board_test {

inline void BuildTile(engine::GameObject& root) {
  using engine::RectTransform;
  root.AddComponent<RectTransform>();
  root.AddComponent<ButtonExtended>();
  engine::GameObject* icon = root.world().CreateGameObject<RectTransform>("Icon", &root);
  icon->AddComponent<engine::Image>();
  engine::GameObject* tint = root.world().CreateGameObject<RectTransform>("Tint", &root);
  tint->AddComponent<engine::Image>();
  tint->SetActive(false);
  auto* tile = root.AddComponent<SpellElementButton>();
  tile->iconRectTransform = static_cast<RectTransform*>(icon->transform());
  tile->tintImage = tint->GetComponent<engine::Image>();
  tile->active = root.AddComponent<BoolBehaviour>();
  tile->isAppearing = root.AddComponent<BoolBehaviour>();
}

}  // namespace wx::board_test
