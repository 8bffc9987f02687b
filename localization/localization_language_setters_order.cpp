/*
 * Sorts the language buttons below an object by a fixed table of languages and writes the result
 * back as sibling indices. Enabling the component runs Order, which collects the setters, ranks
 * them through GetOrderIndex, can move the system's language to the front, and then places the
 * objects. Nothing is kept between runs, so each run works on the buttons it finds at that moment.
 */
#include "localization/localization_language_setters_order.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "localization/localization.h"
#include "localization/localization_language_setter.h"

namespace wx {

const std::vector<LocalizationLanguageTypes>& LocalizationLanguageSettersOrder::languageInOrders() {
  using L = LocalizationLanguageTypes;
  static const std::vector<L> order = {L::Chinese,    L::ChsTraditional, L::Japanese, L::Korean,    L::Arabic,
                                       L::Danish,     L::German,         L::English,  L::Spanish,   L::French,
                                       L::Italian,    L::Hungarian,      L::Dutch,    L::Norwegian, L::Polish,
                                       L::Portuguese, L::Russian,        L::Finnish,  L::Turkish};
  return order;
}

int LocalizationLanguageSettersOrder::GetOrderIndex(LocalizationLanguageTypes language) {
  const auto& order = languageInOrders();
  const auto found = std::find(order.begin(), order.end(), language);
  if (found != order.end()) return static_cast<int>(found - order.begin());
  engine::Log::WarningFormat("{0}: {1} is not in {2}.", "GetOrderIndex", language, "languageInOrders");
  // Adding the table's size puts the result behind the last listed place: a value of 20 would give
  // 20 + 19 = 39, while the listed places end at 18.
  return static_cast<int>(language) + static_cast<int>(order.size());
}

void LocalizationLanguageSettersOrder::Order() {
  std::vector<LocalizationLanguageSetter*> setters =
      gameObject()->GetComponentsInChildren<LocalizationLanguageSetter>(false);
  if (setters.empty()) {
    engine::Log::Warning("Failed to get any LocalizationLanguageSetter in children.");
    return;
  }
  // Stable, so that two buttons of the same language keep the order in which they were collected.
  std::stable_sort(setters.begin(), setters.end(), [](const auto* a, const auto* b) {
    return GetOrderIndex(a->targetLanguage) < GetOrderIndex(b->targetLanguage);
  });
  if (systemDesiredLanguageFirst) {
    const LocalizationLanguageTypes system = Localization::GetSystemDesiredLanguage();
    const auto first =
        std::find_if(setters.begin(), setters.end(), [&](const auto* s) { return s->targetLanguage == system; });
    // Rotating moves one button forward and keeps the order of the rest: Chinese, Japanese,
    // English with English as the system language becomes English, Chinese, Japanese, where a swap
    // would have put Japanese before Chinese.
    if (first != setters.end()) std::rotate(setters.begin(), first, first + 1);
  }
  for (size_t i = 0; i < setters.size(); ++i)
    setters[i]->gameObject()->transform()->SetSiblingIndex(static_cast<int>(i) + startSiblingIndex);
}

}  // namespace wx
