#pragma once
// Draws one element of a set at random, each with a chance proportional to its weight. With a
// memory key it also remembers the identifiers of its past choices (WeightedRandomizerMemory) and
// lowers the weight of what was chosen before, so that recent choices are unlikely to come again.
//
// Elements are unique under T's ==; adding one that is there merges into its entry. An element
// whose weight (with memory: whose memory weight) is 0 or less is never chosen. Objects are best
// held as engine::Ref<T>, so that a destroyed one reads as none.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/random/weighted_element.h"
#include "framework/random/weighted_randomizer_memory.h"

namespace wx {

template <engine::FormatArgSource T>
class WeightedRandomizer {
 public:
  explicit WeightedRandomizer(WeightedRandomizerMemorySettings memorySettings = {})
      : memorySettings_(std::move(memorySettings)) {}
  explicit WeightedRandomizer(const std::vector<WeightedElement<T>>& weightedElements,
                              WeightedRandomizerMemorySettings memorySettings = {})
      : WeightedRandomizer(std::move(memorySettings)) {
    AddRange(weightedElements);
  }
  // One weight for each element; should the counts differ, a warning is logged and only the
  // elements that have a weight are added.
  WeightedRandomizer(const std::vector<T>& elements, const std::vector<float>& weights,
                     WeightedRandomizerMemorySettings memorySettings = {})
      : WeightedRandomizer(std::move(memorySettings)) {
    if (elements.size() != weights.size())
      engine::Log::WarningFormat("{0} elements but {1} weights: only the elements that have a weight are added.",
                                 elements.size(), weights.size());
    for (std::size_t i = 0; i < elements.size() && i < weights.size(); ++i) Add(elements[i], weights[i]);
  }

  const WeightedRandomizerMemorySettings& memorySettings() const { return memorySettings_; }
  // Index i of each list describes one element.
  const std::vector<T>& elements() const { return elements_; }
  const std::vector<float>& elementWeights() const { return weights_; }
  const std::vector<float>& elementWeightsByMemory() const { return memoryWeights_; }
  const std::vector<std::string>& elementIdentifiers() const { return identifiers_; }

  // With memory, an empty identifier becomes the element's automatic one, and the memory weight is
  // the weight scaled once for every time the identifier was chosen before.
  void Add(const T& element, float weight, std::string identifier = {}) {
    float memoryWeight = weight;
    if (UseMemory()) {
      if (identifier.empty()) identifier = WeightedRandomizerMemory::AutoMemoryIdentifier(element);
      memoryWeight = ScaledByMemory(weight, identifier);
    }
    if (const int i = IndexOf(element); i >= 0) {
      const auto at = static_cast<std::size_t>(i);
      weights_[at] += weight;
      memoryWeights_[at] += memoryWeight;
      identifiers_[at] = std::move(identifier);
      return;
    }
    elements_.push_back(element);
    weights_.push_back(weight);
    memoryWeights_.push_back(memoryWeight);
    identifiers_.push_back(std::move(identifier));
  }
  void Add(const WeightedElement<T>& weightedElement) {
    Add(weightedElement.element, weightedElement.weight, weightedElement.Identifier());
  }
  void AddRange(const std::vector<WeightedElement<T>>& weightedElements) {
    for (const auto& weightedElement : weightedElements) Add(weightedElement);
  }
  void AddRange(const std::vector<T>& elements, float weightPerElement) {
    for (const T& element : elements) Add(element, weightPerElement);
  }

  void SetWeightOf(const T& element, float weight) {
    const int i = IndexOf(element);
    if (i < 0) {
      engine::Log::WarningFormat("Element {0} is not added yet!", ElementText(element));
      return;
    }
    const auto at = static_cast<std::size_t>(i);
    weights_[at] = 0;
    memoryWeights_[at] = 0;
    Add(element, weight, UseMemory() ? identifiers_[at] : std::string());
  }

  void Remove(const T& element) {
    const int i = IndexOf(element);
    if (i < 0) {
      engine::Log::Warning("Cannot find element to remove: " + ElementText(element));
      return;
    }
    const auto at = static_cast<std::ptrdiff_t>(i);
    elements_.erase(elements_.begin() + at);
    weights_.erase(weights_.begin() + at);
    memoryWeights_.erase(memoryWeights_.begin() + at);
    identifiers_.erase(identifiers_.begin() + at);
  }

  int Count() const { return static_cast<int>(elements_.size()); }
  float TotalWeight() const {
    float total = 0;
    for (float w : weights_) total += w;
    return total;
  }
  // The first of the elements with the largest weight; T{} when empty.
  T MaxWeightElement() const {
    if (elements_.empty()) return T{};
    std::size_t best = 0;
    for (std::size_t i = 1; i < weights_.size(); ++i)
      if (weights_[i] > weights_[best]) best = i;
    return elements_[best];
  }
  float GetWeightOf(const T& element) const {
    const int i = IndexOf(element);
    return i >= 0 ? weights_[static_cast<std::size_t>(i)] : 0.0f;
  }
  // Its weight over the total weight; 0 when the total is not above 0.
  float GetPossibilityOf(const T& element) const {
    const float total = TotalWeight();
    return total > 0 ? GetWeightOf(element) / total : 0.0f;
  }
  // The element and its weight; T{} and 0 for an index outside the list.
  std::pair<T, float> GetKeyValuePairAt(int index) const {
    if (index < 0 || index >= Count()) return {T{}, 0.0f};
    return {elements_[static_cast<std::size_t>(index)], weights_[static_cast<std::size_t>(index)]};
  }
  // The memory, fetched on first use and then kept; none without a memory key.
  WeightedRandomizerMemory* Memory() { return UseMemory() ? &EnsureMemory() : nullptr; }

  // r uniform in [0, total] from the world's random source; the first element whose running sum
  // of weights reaches r is chosen. With memory the choice is remembered. T{} when there is
  // nothing to choose.
  T GetRandomElement() {
    if (elements_.empty()) return T{};
    const bool useMemory = UseMemory();
    if (useMemory) PrepareMemoryDraw();
    const std::vector<float>& weights = useMemory ? memoryWeights_ : weights_;
    float total = 0;
    for (float w : weights)
      if (w > 0) total += w;
    if (useMemory && memorySettings_.logInfo) LogMemoryWeights();

    // Nothing to weigh (every weight 0 or less): a draw of 0 stops at the first element.
    if (!(total > 0)) return Choose(0, useMemory);
    const float r = engine::World::Current().random().Range(0.0f, total);
    float sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
      if (!(weights[i] > 0)) continue;
      sum += weights[i];
      if (sum >= r) return Choose(i, useMemory);
    }
    return T{};
  }

  // "[Randomizer]\n", then for each element its possibility, weight and text.
  std::string ToString() const {
    std::string text = "[Randomizer]\n";
    for (std::size_t i = 0; i < elements_.size(); ++i)
      text += engine::Format("{0:P1}\t{1:0.00}\t{2}\n", GetPossibilityOf(elements_[i]), weights_[i],
                             ElementText(elements_[i]));
    return text;
  }

 private:
  bool UseMemory() const { return memorySettings_.UseMemory(); }
  static std::string ElementText(const T& element) { return engine::ToText(element); }

  int IndexOf(const T& element) const {
    auto it = std::find(elements_.begin(), elements_.end(), element);
    return it == elements_.end() ? -1 : static_cast<int>(it - elements_.begin());
  }

  WeightedRandomizerMemory& EnsureMemory() {
    if (!memory_) memory_ = WeightedRandomizerMemoryStorage::GetMemory(memorySettings_);
    return *memory_;
  }

  float ScaledByMemory(float weight, const std::string& identifier) {
    for (const std::string& past : EnsureMemory().pastChoiceIdentifiers)
      if (past == identifier) weight *= memorySettings_.pastChoiceWeightScale;
    return weight;
  }

  // Once the memory holds as many choices as there are elements, only the last one is kept and
  // the memory weights start again from it.
  void PrepareMemoryDraw() {
    auto& past = EnsureMemory().pastChoiceIdentifiers;
    const std::string& key = memorySettings_.memoryKey;
    const bool log = memorySettings_.logInfo;
    if (log) {
      std::string joined;
      for (std::size_t i = 0; i < past.size(); ++i) joined += (i ? ", " : "") + past[i];
      engine::Log::InfoFormat("WRND Memory ({0}) past choice count = {1}, Identifiers = {2}", key, past.size(), joined);
    }
    if (past.size() < elements_.size()) return;
    const std::size_t before = past.size();
    const std::string last = past.back();
    past.assign(1, last);
    for (std::size_t i = 0; i < elements_.size(); ++i)
      memoryWeights_[i] = identifiers_[i] == last ? weights_[i] * memorySettings_.pastChoiceWeightScale : weights_[i];
    if (log)
      engine::Log::InfoFormat(
          "WRND Memory ({0}) past choices count ({1}) >= elements count ({2}). Keep the last choice [{3}] and remove "
          "the others. Reset weights.",
          key, before, identifiers_.size(), last);
  }

  void LogMemoryWeights() const {
    std::string line = "WRND Memory (" + memorySettings_.memoryKey + ") modified element-weights: ";
    for (std::size_t i = 0; i < elements_.size(); ++i)
      line += engine::Format("[{0}] {1}, ", ElementText(elements_[i]), memoryWeights_[i]);
    engine::Log::Info(line);
  }

  T Choose(std::size_t i, bool useMemory) {
    if (useMemory) {
      if (memorySettings_.logInfo)
        engine::Log::InfoFormat("Choose {0} with memory-mod-weight {1}. Add identifier {2} to memory.",
                                ElementText(elements_[i]), memoryWeights_[i], identifiers_[i]);
      EnsureMemory().pastChoiceIdentifiers.push_back(identifiers_[i]);
      memoryWeights_[i] *= memorySettings_.pastChoiceWeightScale;
    }
    return elements_[i];
  }

  WeightedRandomizerMemorySettings memorySettings_;
  std::vector<T> elements_;
  std::vector<float> weights_;
  std::vector<float> memoryWeights_;
  std::vector<std::string> identifiers_;
  std::shared_ptr<WeightedRandomizerMemory> memory_;
};

}  // namespace wx
