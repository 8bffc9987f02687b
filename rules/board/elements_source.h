#pragma once
// The queue of a creature's coming elements. Elements are drawn at random by weight, but always
// into the back of the queue first; tiles are made from its front. Whatever looks ahead (the
// preview, the computer's planning, the match save) sees exactly what the board will get.
// Future elements are counted from 1: future element 1 is what the next pop returns.
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/json.h"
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

  // Draws one into the empty queue first.
  ElementType PopNextElementalType();
  // Tops the queue up to `futureTurns` entries and returns that entry. Below 1: logs an error,
  // changes nothing and returns Fire.
  ElementType GetFutureElement(int futureTurns);
  // Tops the queue up to `futureTurns` entries and overwrites that entry. Below 1: warns and
  // changes nothing.
  void SetFutureElement(int futureTurns, ElementType element);
  void ClearFutureElement();

 private:
  void PushFutureElementalTypes(int count);
  // One weighted draw from the base and bonus weights as they are now.
  ElementType GetRandomElementalType() const;
};

// The written form of a weight, as configures and environments keep them.
ENGINE_JSON_FIELDS(ElementsSource::WeightedElementType, element, weight);

}  // namespace wx
