/*
 * Serves elements from a queue that is filled by weighted random draws, so a look ahead and a
 * later pop read the same entries. Getting or setting a future element extends the queue with real
 * draws, while peeking leaves both queue and generator untouched. Each draw goes through a table
 * of merged weights, which is cached and rebuilt once the base or bonus weights differ from those
 * it was built from.
 */
#include "rules/board/elements_source.h"

#include <algorithm>
#include <cstddef>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace wx {

ElementType ElementsSource::PopNextElementalType() {
  if (futureElementals.empty()) PushFutureElementalTypes(1);
  const ElementType element = futureElementals.front();
  futureElementals.erase(futureElementals.begin());
  // The element has already left the queue when listeners run, so one that looks ahead from here
  // sees the following element as future element 1.
  ElementPopped.Invoke(this, element);
  return element;
}

ElementType ElementsSource::GetFutureElement(int futureTurns) {
  if (futureTurns < 1) {
    engine::Log::ErrorFormat(
        gameObject(), "You cannot get future elemental type with turnCount:{0}, fire will returned", futureTurns);
    return ElementType::Fire;
  }
  // With 2 queued and futureTurns 5, 3 more are drawn and index 4 is returned. A queue that is
  // already long enough gives a count of 0 or less, which pushes nothing.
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

ElementType ElementsSource::PeekFutureElement(int futureTurns) const {
  if (futureTurns < 1) return ElementType::Fire;
  return PeekFutureElements(futureTurns).back();
}

std::vector<ElementType> ElementsSource::PeekFutureElements(int count) const {
  const auto wanted = static_cast<std::size_t>(count < 0 ? 0 : count);
  std::vector<ElementType> elements(
      futureElementals.begin(),
      futureElementals.begin() + static_cast<std::ptrdiff_t>(std::min(wanted, futureElementals.size())));
  if (elements.size() == wanted) return elements;
  // A copy by value, so these draws advance only the copy. Later real draws give the same elements
  // as long as neither the weights nor the generator's state change before them.
  engine::Random random = ownRandom ? *ownRandom : world().random();
  while (elements.size() < wanted) elements.push_back(GetRandomElementalType(random));
  return elements;
}

void ElementsSource::PushFutureElementalTypes(int count) {
  for (int i = 0; i < count; ++i) futureElementals.push_back(GetRandomElementalType(DrawRandom()));
}

engine::Random& ElementsSource::DrawRandom() { return ownRandom ? *ownRandom : world().random(); }

const ElementsSource::DrawTable& ElementsSource::CurrentDrawTable() const {
  const std::size_t bonusCount = bonusElementWeights ? bonusElementWeights->size() : 0;
  const auto entryAt = [&](std::size_t i) -> const WeightedElementType& {
    return i < weightedElementTypes.size() ? weightedElementTypes[i]
                                           : (*bonusElementWeights)[i - weightedElementTypes.size()];
  };
  const std::size_t count = weightedElementTypes.size() + bonusCount;
  // The weight lists are public and the bonus list is shared, so they can change without this
  // class being told; comparing every entry is what detects it.
  bool same = drawTableBuilt_ && drawTable_.source.size() == count;
  for (std::size_t i = 0; same && i < count; ++i) {
    const WeightedElementType& entry = entryAt(i);
    same = drawTable_.source[i].first == entry.element && drawTable_.source[i].second == entry.weight;
  }
  if (same) return drawTable_;

  DrawTable table;
  table.source.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const WeightedElementType& entry = entryAt(i);
    table.source.emplace_back(entry.element, entry.weight);
    // Like entries are one entry with their weights summed, in the order they were added.
    const auto at = std::find(table.elements.begin(), table.elements.end(), entry.element);
    if (at == table.elements.end()) {
      table.elements.push_back(entry.element);
      table.weights.push_back(entry.weight);
    } else {
      // A base Fire weight of 1 and a bonus of 99 become one Fire entry of 100, at the place where
      // Fire was first listed.
      table.weights[static_cast<std::size_t>(at - table.elements.begin())] += entry.weight;
    }
  }
  // Weights of 3 and -1 give a total of 2 but a positiveTotal of 3: the first decides whether a
  // draw is made at all, the second is its range.
  for (float weight : table.weights) {
    table.total += weight;
    if (weight > 0) table.positiveTotal += weight;
  }
  drawTable_ = std::move(table);
  drawTableBuilt_ = true;
  return drawTable_;
}

ElementType ElementsSource::GetRandomElementalType(engine::Random& random) const {
  const DrawTable& table = CurrentDrawTable();
  if (table.elements.empty()) return ElementType{};
  // With nothing to weigh the draw is 0, which the first listed element already reaches.
  if (!(table.total > 0)) return table.elements.front();
  // r uniform in [0, sum of the positive weights]; the first element whose running sum reaches it.
  const float r = random.Range(0.0f, table.positiveTotal);
  float sum = 0;
  for (std::size_t i = 0; i < table.weights.size(); ++i) {
    // Skipping these keeps the running sum in step with positiveTotal, which leaves out the same
    // entries.
    if (!(table.weights[i] > 0)) continue;
    sum += table.weights[i];
    if (sum >= r) return table.elements[i];
  }
  return ElementType{};
}

}  // namespace wx
