#pragma once
// Helpers on lists: k-combinations, a random element, removing the last element and two shuffles
// (the world's random source, or the operating system's secure bytes).
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/world.h"

namespace wx {

namespace detail {

// Fills the span with random bytes; false when no source answered.
using RandomBytesSource = std::function<bool(std::span<std::uint8_t>)>;

// A uniform index in [0, n) for n >= 1, from as many random bytes as n needs: v is read from the
// fewest bytes whose largest value B is at least n and redrawn while v >= n * floor(B / n), then
// the index is v modulo n. For n up to 255 that is one byte per draw, redrawn while
// v >= n * floor(255 / n). None when the source fails.
std::optional<std::size_t> UniformIndexFromBytes(std::size_t n, const RandomBytesSource& source);
// The same from the operating system's secure source.
std::optional<std::size_t> SecureUniformIndex(std::size_t n);
// Reports a list too long for the world's random source (its draws are ints).
bool FitsRandomRange(std::size_t size, const char* operation);
void WarnSecureSourceFailed();

}  // namespace detail

// The combinations of k elements whose elements rise strictly in the elements' own order (<):
// for each combination c of k - 1 elements, in the order these are produced, each element o of
// the list in list order with last(c) < o gives c followed by o. Equal elements never appear
// together. Produced lazily: enumerating reads the list as it is when the enumeration begins.
template <class T>
class KCombinations {
 public:
  class iterator {
   public:
    using value_type = std::vector<T>;
    using difference_type = std::ptrdiff_t;
    using iterator_concept = std::input_iterator_tag;

    iterator() = default;
    const std::vector<T>& operator*() const { return current_; }
    const std::vector<T>* operator->() const { return &current_; }
    iterator& operator++() {
      if (done_) return *this;
      std::size_t next = indices_.back() + 1;
      indices_.pop_back();
      Search(next);
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const iterator& it, std::default_sentinel_t) { return it.done_; }

   private:
    friend class KCombinations;
    iterator(std::shared_ptr<const std::vector<T>> list, std::size_t length)
        : list_(std::move(list)), length_(length), done_(false) {
      indices_.reserve(length_);
      Search(0);
    }

    // Depth-first over index sequences in lexicographic order: extend the current prefix with
    // the first fitting index from `next` on, or step back and try the next index one level up.
    void Search(std::size_t next) {
      const std::vector<T>& list = *list_;
      while (indices_.size() < length_) {
        std::size_t c = next;
        while (c < list.size() && !indices_.empty() && !(list[indices_.back()] < list[c])) ++c;
        if (c < list.size()) {
          indices_.push_back(c);
          next = 0;
          continue;
        }
        if (indices_.empty()) {
          done_ = true;
          return;
        }
        next = indices_.back() + 1;
        indices_.pop_back();
      }
      current_.clear();
      for (std::size_t i : indices_) current_.push_back(list[i]);
    }

    std::shared_ptr<const std::vector<T>> list_;
    std::size_t length_ = 0;
    std::vector<std::size_t> indices_;
    std::vector<T> current_;
    bool done_ = true;
  };

  KCombinations(const std::vector<T>& list, int length) : list_(&list), length_(length) {}

  // Nothing for a length of 0 or less or an empty list.
  iterator begin() const {
    if (length_ <= 0 || list_->empty()) return iterator();
    return iterator(std::make_shared<const std::vector<T>>(*list_), static_cast<std::size_t>(length_));
  }
  std::default_sentinel_t end() const { return {}; }

 private:
  const std::vector<T>* list_;
  int length_;
};

namespace ListExtensionMethods {

// The list must outlive the enumeration's start.
template <class T>
KCombinations<T> GetKCombinations(const std::vector<T>& list, int length) {
  return KCombinations<T>(list, length);
}

// The element at a uniform random index from the world's random source; T{} for an empty list.
template <class T>
T GetRandomElement(const std::vector<T>& list) {
  if (list.empty() || !detail::FitsRandomRange(list.size(), "GetRandomElement")) return T{};
  const int index = engine::World::Current().random().Range(0, static_cast<int>(list.size()));
  return list[static_cast<std::size_t>(index)];
}

// Removes the last element of a list that is not empty.
template <class T>
void RemoveLast(std::vector<T>& list) {
  if (!list.empty()) list.pop_back();
}

// From the end, one swap per position: k uniform in [0, n), n - 1, then swap k and n - 1.
template <class T>
void Shuffle(std::vector<T>& list) {
  if (!detail::FitsRandomRange(list.size(), "Shuffle")) return;
  auto& random = engine::World::Current().random();
  for (std::size_t n = list.size(); n > 1;) {
    const auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
    --n;
    std::swap(list[k], list[n]);
  }
}

// The same loop with k drawn from the secure source without bias (detail::UniformIndexFromBytes),
// for lists of any length. Should the source fail, a warning is logged and the list stops being
// shuffled where it is (it is still a permutation of what it was).
template <class T>
void ShuffleSlowButGood(std::vector<T>& list) {
  for (std::size_t n = list.size(); n > 1;) {
    const std::optional<std::size_t> k = detail::SecureUniformIndex(n);
    if (!k) {
      detail::WarnSecureSourceFailed();
      return;
    }
    --n;
    std::swap(list[*k], list[n]);
  }
}

}  // namespace ListExtensionMethods

}  // namespace wx
