#pragma once
// What the board and tile tests share: a player with its element source, spells of fire and
// wood and a head, facing an enemy; the player's board in the middle of a screen-covering canvas,
// built from the tile template of the scenes; the five element settings with titles and palette
// colours. The board is built by the first frame (Build).
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "duel/creature.h"
#include "duel/creature_operation.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/testing/ui_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/numbers/bool_behaviour.h"
#include "motion/spawn/template_spawner.h"
#include "presentation/creature_body_parts.h"
#include "rules/board/element_info.h"
#include "rules/board/elements_board.h"
#include "rules/board/elements_source.h"
#include "rules/board/spell_element_button.h"
#include "rules/spells/spell_caster.h"
#include "rules/spells/spell_setting.h"
#include "rules/tests/tile_template.h"
#include "ui/buttons/button_extended.h"
#include "ui/displayers/color_palette_color.h"

namespace wx::board_test {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

class BoardTest : public engine::testing::UiTest {
 protected:
  // The board's centre on the screen; without a camera, the interface's world units are screen
  // pixels, and those of the rest of the world count from the screen's middle.
  static constexpr Vector2 kBoardCentre{960, 540};
  static constexpr Vector2 kScreenMiddle{960, 540};
  // Titles by element value.
  static constexpr const char* kTitles[] = {"金", "木", "水", "火", "土"};
  // Palette colours by element value.
  static constexpr engine::Color kColors[] = {
      {0.9f, 0.9f, 0.6f, 1}, {0.2f, 0.8f, 0.2f, 1}, {0.2f, 0.4f, 1, 1}, {1, 0.2f, 0.1f, 1}, {0.6f, 0.4f, 0.2f, 1}};

  BoardTest() {
    for (int element = 0; element < 5; ++element) {
      const std::string name = ElementName(element);
      auto* color = world().resources().CreateAt<ColorPaletteColor>("Palette/" + name, name);
      color->color = kColors[element];
      auto* info = world().resources().CreateAt<ElementInfo>("Elements/" + name, name);
      info->title = LocalizedText(kTitles[element]);
      info->paletteColor = color;
    }
    player->opponent = enemy;
    enemy->opponent = player;
    auto* spells = player->gameObject()->AddComponent<SpellCaster>();
    spells->spellGroupByElements.SetKeyValue(ElementType::Fire, {fireOut, fireIn});
    spells->spellGroupByElements.SetKeyValue(ElementType::Wood, {woodOut, woodIn});
    GameObject* model = Make("Model", player->gameObject());
    head = Make("Head", model);
    model->AddComponent<CreatureBodyParts>()->headHole = head->transform();

    tileTemplate = world().resources().Create<engine::Prefab>("Tile", &SpellElementButton::BuildTemplate);
    board = Place("Board", kBoardCentre, {700, 200})->AddComponent<ElementsBoard>();
    board->Spawner()->template_ = tileTemplate;
    board->SetOwner(player);
    // The first text read settles the language, which notes its missing settings; the tests
    // read only what the board logs.
    LocalizedText(kTitles[0]).ToString();
    logs().Clear();
  }

  static std::string ElementName(int element) {
    std::string name(engine::EnumName(static_cast<ElementType>(element)));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
  }

  Creature* MakeCreature(const std::string& name) {
    GameObject* body = Make(name);
    body->SetTag(Creature::kTag);
    body->AddComponent<ElementsSource>();
    return body->AddComponent<Creature>();
  }
  SpellSetting* MakeSpell(const std::string& name, ElementType element, TacticsType tactics) {
    auto* spell = world().resources().CreateAt<SpellSetting>("Spells/" + name, name);
    spell->title = LocalizedText(name);
    spell->elementType = element;
    spell->tacticsType = tactics;
    return spell;
  }

  // The first frame: the board fills its fourteen slots.
  void Build() { Tick(); }
  // Gives the tiles these elements, slot by slot.
  void Arrange(const std::vector<ElementType>& elements) {
    for (std::size_t i = 0; i < elements.size() && i < board->buttons.size(); ++i)
      board->buttons[i]->elementType = elements[i];
  }
  SpellElementButton* Tile(int slot) const { return board->GetButtonByIndex(slot); }
  void Select(const std::vector<int>& slots) {
    for (int slot : slots) board->AddActiveButtonAt(slot);
  }
  static RectTransform* Rect(SpellElementButton* tile) { return static_cast<RectTransform*>(tile->transform()); }
  static Vector3 IconAt(SpellElementButton* tile) { return tile->iconRectTransform->localPosition(); }
  static float IconScale(SpellElementButton* tile) { return tile->iconRectTransform->localScale().x; }
  // A tile of the template on the canvas, on no board.
  SpellElementButton* LooseTile() {
    GameObject* made = engine::Instantiate(tileTemplate, canvasObject()->transform());
    return made->GetComponent<SpellElementButton>();
  }

  SpellSetting* fireIn = MakeSpell("fire_in_haste", ElementType::Fire, TacticsType::Enhance);
  SpellSetting* fireOut = MakeSpell("fire_out_flame", ElementType::Fire, TacticsType::Attack);
  SpellSetting* woodIn = MakeSpell("wood_in_tree", ElementType::Wood, TacticsType::Heal);
  SpellSetting* woodOut = MakeSpell("wood_out_thorn", ElementType::Wood, TacticsType::Attack);
  Creature* player = MakeCreature("Player");
  Creature* enemy = MakeCreature("Enemy");
  GameObject* head = nullptr;
  engine::Prefab* tileTemplate = nullptr;
  ElementsBoard* board = nullptr;
};

}  // namespace wx::board_test
