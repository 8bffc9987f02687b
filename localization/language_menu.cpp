/*
 * Builds one button per offered language and stacks the buttons around the anchored position 0.
 * Build runs on waking and creates the button, its label and the setter that a click calls; LayOut
 * runs at each enabling, has the order component sort the buttons, then spaces them from the top
 * down. The buttons are found again through the menu's children, not kept in a list.
 */
#include "localization/language_menu.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "localization/localization_settings.h"
#include "ui/buttons/button_extended.h"

namespace wx {

std::string_view LanguageMenu::LanguageOwnName(LocalizationLanguageTypes language) {
  using L = LocalizationLanguageTypes;
  switch (language) {
    case L::English:
      return "English";
    case L::Chinese:
      return "简体中文";
    case L::ChsTraditional:
      return "繁體中文";
    case L::French:
      return "Français";
    case L::German:
      return "Deutsch";
    case L::Italian:
      return "Italiano";
    case L::Spanish:
      return "Español";
    case L::Japanese:
      return "日本語";
    case L::Russian:
      return "Русский";
    case L::Portuguese:
      return "Português";
    case L::Turkish:
      return "Türkçe";
    case L::Polish:
      return "Polski";
    case L::Norwegian:
      return "Norsk";
    case L::Finnish:
      return "Suomi";
    case L::Dutch:
      return "Nederlands";
    case L::Danish:
      return "Dansk";
    case L::Korean:
      return "한국어";
    case L::Arabic:
      return "العربية";
    case L::Hungarian:
      return "Magyar";
  }
  // Reached only by a value outside the cases above; the name is then empty.
  return {};
}

void LanguageMenu::Build() {
  engine::World& world = engine::World::Current();
  for (LocalizationLanguageTypes language : LocalizationSettings::Instance()->AvailableLanguageTypes()) {
    const std::string name(engine::EnumName(language));
    engine::GameObject* object = world.CreateGameObject<engine::RectTransform>(name, gameObject());
    // Woken once it is complete, so that the setter locks the label it finds.
    object->SetActive(false);
    static_cast<engine::RectTransform*>(object->transform())->SetSizeDelta(buttonSize);
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<ButtonExtended>();

    engine::GameObject* label = world.CreateGameObject<engine::RectTransform>("Text", object);
    static_cast<engine::RectTransform*>(label->transform())->SetSizeDelta(buttonSize);
    auto* text = label->AddComponent<engine::Text>();
    text->SetText(std::string(LanguageOwnName(language)));
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The setter added below locks this to the button's language, so the name doesn't take the
    // font of the current language.
    label->AddComponent<ChangeFontByLanguage>()->fontSettings = fontSettings;

    auto* setter = object->AddComponent<LocalizationLanguageSetter>();
    // Otherwise waking each button would make its language current.
    setter->setOnCreate = false;
    setter->targetLanguage = language;
    setter->lockChangeFontByLanguage = true;
    // The string must match the name under which the setter registers its message.
    button->onClick.AddBinding(setter, "SetLanguage");
    object->SetActive(true);
  }
  order_ = gameObject()->AddComponent<LocalizationLanguageSettersOrder>();
}

std::vector<engine::Button*> LanguageMenu::Buttons() const {
  // Only direct children that have both a button and a language setter count, in child order.
  std::vector<engine::Button*> buttons;
  engine::Transform* list = gameObject()->transform();
  for (int i = 0; i < list->childCount(); ++i)
    if (auto* button = list->GetChild(i)->gameObject()->GetComponent<engine::Button>())
      if (button->gameObject()->GetComponent<LocalizationLanguageSetter>()) buttons.push_back(button);
  return buttons;
}

void LanguageMenu::LayOut() {
  // Ordering comes first, as Buttons lists the children in their present order.
  if (order_) order_->Order();
  const std::vector<engine::Button*> buttons = Buttons();
  // Also keeps size() - 1 below from wrapping around on an unsigned zero.
  if (buttons.empty()) return;
  // Centres the column on 0: with a step of 80, three buttons stand at 80, 0 and -80, four at 120,
  // 40, -40 and -120.
  const float top = buttonStep * static_cast<float>(buttons.size() - 1) / 2;
  for (size_t i = 0; i < buttons.size(); ++i)
    static_cast<engine::RectTransform*>(buttons[i]->gameObject()->transform())
        ->SetAnchoredPosition({0, top - buttonStep * static_cast<float>(i)});
}

}  // namespace wx
