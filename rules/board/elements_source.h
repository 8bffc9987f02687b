#pragma once
// The queue of a creature's coming elements. Elements are drawn at random by weight, but always
// into the back of the queue first; tiles are made from its front. Whatever looks ahead (the
// preview, the computer's planning, the match save) sees exactly what the board will get.
// Future elements are counted from 1: future element 1 is what the next pop returns.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/json.h"
#include "engine/random.h"
#include "framework/random/weighted_element.h"
#include "rules/board/element_type.h"

namespace wx {

class ElementsSource : public engine::Behaviour {
 public:
  struct WeightedElementType : WeightedElement<ElementType> {
    WeightedElementType() : WeightedElement(ElementType::Fire, 1) {}
    WeightedElementType(ElementType element, float weight) : WeightedElement(element, weight) {}
  };
  using WeightedElementTypes = std::vector<WeightedElementType>;
  using ElementPoppedEventHandler = std::function<void(ElementsSource* source, ElementType popped)>;

  // Raised for every element taken from the front of the queue.
  engine::Event<ElementsSource*, ElementType> ElementPopped;
  // The base chances, in draw order.
  WeightedElementTypes weightedElementTypes{{ElementType::Metal, 1},
                                            {ElementType::Wood, 1},
                                            {ElementType::Water, 1},
                                            {ElementType::Fire, 1},
                                            {ElementType::Earth, 1}};
  // Weights added to every draw. Shared: the battle environment hands its own list in, and
  // changes to it apply to the next draws. None counts as empty.
  std::shared_ptr<WeightedElementTypes> bonusElementWeights = std::make_shared<WeightedElementTypes>();
  // The coming elements, front first.
  std::vector<ElementType> futureElementals;
  // When set, the draws come from this generator instead of the world's random source (a hidden
  // copy of a creature must not take numbers from the match's sequence).
  std::optional<engine::Random> ownRandom;

  // Draws one into the empty queue first.
  ElementType PopNextElementalType();
  // Tops the queue up to `futureTurns` entries and returns that entry. Below 1: logs an error,
  // changes nothing and returns Fire.
  ElementType GetFutureElement(int futureTurns);
  // Tops the queue up to `futureTurns` entries and overwrites that entry. Below 1: warns and
  // changes nothing.
  void SetFutureElement(int futureTurns, ElementType element);
  void ClearFutureElement();
  // What GetFutureElement would return, changing nothing: the queued entry, else the draw that
  // would make it, taken from a copy of the random source. Below 1: Fire.
  ElementType PeekFutureElement(int futureTurns) const;
  // The coming elements 1 to `count` as PeekFutureElement gives them.
  std::vector<ElementType> PeekFutureElements(int count) const;

 private:
  // The weights merged by element (base first, then bonus, in order), as they stood when it was
  // built; built again at a draw when the weights have changed since.
  struct DrawTable {
    // Every base then bonus entry it was built from.
    std::vector<std::pair<ElementType, float>> source;
    std::vector<ElementType> elements;
    std::vector<float> weights;
    // The sum of every weight, and of those above 0.
    float total = 0;
    float positiveTotal = 0;
  };

  void PushFutureElementalTypes(int count);
  const DrawTable& CurrentDrawTable() const;
  // One weighted draw from the base and bonus weights as they are now.
  ElementType GetRandomElementalType(engine::Random& random) const;
  engine::Random& DrawRandom();

  mutable DrawTable drawTable_;
  mutable bool drawTableBuilt_ = false;
};

// The written form of a weight, as configures and environments keep them.
ENGINE_JSON_FIELDS(ElementsSource::WeightedElementType, element, weight);

}  // namespace wx
