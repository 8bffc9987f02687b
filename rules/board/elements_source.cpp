#include "rules/board/elements_source.h"

#include <cstddef>

#include "engine/game_object.h"
#include "engine/log.h"
#include "framework/random/weighted_randomizer.h"

namespace wx {

ElementType ElementsSource::PopNextElementalType() {
  if (futureElementals.empty()) PushFutureElementalTypes(1);
  const ElementType element = futureElementals.front();
  futureElementals.erase(futureElementals.begin());
  ElementPopped.Invoke(this, element);
  return element;
}

ElementType ElementsSource::GetFutureElement(int futureTurns) {
  if (futureTurns < 1) {
    engine::Log::ErrorFormat(gameObject(), "You cannot get future elemental type with turnCount:{0}, fire will returned",
                             futureTurns);
    return ElementType::Fire;
  }
  PushFutureElementalTypes(futureTurns - static_cast<int>(futureElementals.size()));
  return futureElementals[static_cast<std::size_t>(futureTurns - 1)];
}

void ElementsSource::SetFutureElement(int futureTurns, ElementType element) {
  if (futureTurns < 1) {
    engine::Log::WarningFormat(gameObject(), "You cannot set future elemental type with turnCount:{0}, nothing is set",
                               futureTurns);
    return;
  }
  PushFutureElementalTypes(futureTurns - static_cast<int>(futureElementals.size()));
  futureElementals[static_cast<std::size_t>(futureTurns - 1)] = element;
}

void ElementsSource::ClearFutureElement() { futureElementals.clear(); }

void ElementsSource::PushFutureElementalTypes(int count) {
  for (int i = 0; i < count; ++i) futureElementals.push_back(GetRandomElementalType());
}

ElementType ElementsSource::GetRandomElementalType() const {
  WeightedRandomizer<ElementType> randomizer;
  for (const WeightedElementType& entry : weightedElementTypes) randomizer.Add(entry.element, entry.weight);
  if (bonusElementWeights)
    for (const WeightedElementType& entry : *bonusElementWeights) randomizer.Add(entry.element, entry.weight);
  // With nothing to weigh the draw is 0, which the first listed element already reaches.
  if (randomizer.Count() > 0 && !(randomizer.TotalWeight() > 0)) return randomizer.elements().front();
  return randomizer.GetRandomElement();
}

}  // namespace wx
