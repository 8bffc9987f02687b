#pragma once
// Sits on a list of language buttons and puts them in a fixed order of languages, with the
// button of the device's language first, each button's object at its place among its siblings.
#include <vector>

#include "engine/component.h"
#include "localization/localization_language_types.h"

namespace wx {

class LocalizationLanguageSettersOrder : public engine::Behaviour {
 public:
  // Every language once.
  static const std::vector<LocalizationLanguageTypes>& languageInOrders();

  bool systemDesiredLanguageFirst = true;
  // The place among its siblings of the first button.
  int startSiblingIndex = 0;

  void OnEnable() override { Order(); }
  // Orders the active setters on the object and below it.
  void Order();

  // The language's place in languageInOrders; a language missing there warns and sorts after
  // every listed one.
  static int GetOrderIndex(LocalizationLanguageTypes language);
};

}  // namespace wx
