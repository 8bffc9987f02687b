#pragma once
// A hash map that enumerates its entries in the order they were added, so that everything
// written from it (saved tables, logs) comes out in a stable order. Object-handle keys compare by
// identity.
#include <cstddef>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/object.h"

namespace wx {

namespace container_detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<engine::Ref<T>> : std::true_type {};

// Equality as the containers use it: the very same object for handles (a destroyed object stays
// itself), == for everything else.
struct SameValue {
  template <class T>
  bool operator()(const T& a, const T& b) const {
    if constexpr (IsRef<T>::value)
      return a.record() == b.record();
    else
      return a == b;
  }
};

}  // namespace container_detail

template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  bool ContainsKey(const K& key) const { return index_.find(key) != index_.end(); }

  // The value under the key, or none.
  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
  bool TryGetValue(const K& key, V& value) const {
    const V* found = Find(key);
    if (found) value = *found;
    return found != nullptr;
  }

  // The value under the key; a missing key is added last with a default value.
  V& operator[](const K& key) {
    if (V* found = Find(key)) return *found;
    return Append(key, V{});
  }
  // Adds the entry last; false, changing nothing, when the key is present.
  bool Add(const K& key, V value) {
    if (ContainsKey(key)) return false;
    Append(key, std::move(value));
    return true;
  }
  // Replaces the value under the key, or adds the entry last.
  void Set(const K& key, V value) {
    if (V* found = Find(key))
      *found = std::move(value);
    else
      Append(key, std::move(value));
  }
  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const std::size_t removed = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(removed));
    for (std::size_t i = removed; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    return true;
  }
  void Clear() {
    entries_.clear();
    index_.clear();
  }

  // In the order the entries were added; keys are read-only (remove and add to change one).
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  V& Append(const K& key, V value) {
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
    return entries_.back().second;
  }

  std::vector<Entry> entries_;
  std::unordered_map<K, std::size_t, std::hash<K>, container_detail::SameValue> index_;
};

}  // namespace wx
