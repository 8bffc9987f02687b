#pragma once
// The list of the languages the game offers, one button each, named in its own language and drawn
// in that language's font whatever the current language; the device's language comes first, then
// a fixed order. Pressing a button makes its language current, which every text that follows the
// language shows at once. The buttons are made below the menu's object when it is first enabled,
// one under the other.
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "localization/change_font_by_language.h"
#include "localization/localization_language_setter.h"
#include "localization/localization_language_setters_order.h"

namespace engine {
class Button;
}

namespace wx {

class LanguageMenu : public engine::Behaviour {
 public:
  // The fonts the names are drawn with; none keeps the texts' own.
  engine::Ref<ChangeFontByLanguageSettings> fontSettings;
  engine::Vector2 buttonSize{600, 60};
  // From one button's centre to the next one's.
  float buttonStep = 80;
  int fontSize = 32;

  // The language's name in that language ("English", "简体中文", "한국어", ...).
  static std::string_view LanguageOwnName(LocalizationLanguageTypes language);

  // The buttons in their order on the menu, top first.
  std::vector<engine::Button*> Buttons() const;

  void Awake() override { Build(); }
  void OnEnable() override { LayOut(); }

 private:
  void Build();
  // Orders the buttons, then places them by their order.
  void LayOut();

  engine::Ref<LocalizationLanguageSettersOrder> order_;
};

}  // namespace wx
