#pragma once
// One entry of a weighted randomizer as scenes and settings assets set it.
#include <string>
#include <utility>

#include "engine/format.h"
#include "framework/random/weighted_randomizer_memory.h"

namespace wx {

template <engine::FormatArgSource T>
struct WeightedElement {
  WeightedElement() = default;
  WeightedElement(T element_, float weight_ = 1, std::string identifier_ = {})  // NOLINT: implicit on purpose
      : element(std::move(element_)), weight(weight_), identifier(std::move(identifier_)) {}

  T element{};
  float weight = 1;
  // Empty: the element's automatic identifier.
  std::string identifier;

  std::string Identifier() const {
    return identifier.empty() ? WeightedRandomizerMemory::AutoMemoryIdentifier(element) : identifier;
  }

  // "[element] weight", then ", identifier = " and the identifier when one is given.
  std::string ToString() const {
    std::string text = engine::Format("[{0}] {1}", element, weight);
    if (!identifier.empty()) text += ", identifier = " + identifier;
    return text;
  }
};

}  // namespace wx
