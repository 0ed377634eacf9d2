// A small map that keeps its keys in the order they were first added: the save document writes the
// specialization maps in that order, and the record must read back into the same bytes.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace game {

template <typename K, typename V>
class InsertionMap {
 public:
  using Entry = std::pair<K, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;
  using iterator = typename std::vector<Entry>::iterator;

  // The value of key, added with V{} at the end when absent.
  V& operator[](const K& key) {
    if (auto it = find(key); it != Entries.end()) return it->second;
    return Entries.emplace_back(key, V{}).second;
  }

  // Sets key to value, keeping its place when it was already there.
  void Set(const K& key, V value) { (*this)[key] = std::move(value); }

  iterator find(const K& key) {
    return std::find_if(Entries.begin(), Entries.end(), [&](const Entry& e) { return e.first == key; });
  }
  const_iterator find(const K& key) const {
    return std::find_if(Entries.begin(), Entries.end(), [&](const Entry& e) { return e.first == key; });
  }
  bool contains(const K& key) const { return find(key) != Entries.end(); }
  // The value of a key that must be present (callers have completed the map at start-up).
  const V& at(const K& key) const;

  size_t size() const { return Entries.size(); }
  bool empty() const { return Entries.empty(); }
  void clear() { Entries.clear(); }
  iterator begin() { return Entries.begin(); }
  iterator end() { return Entries.end(); }
  const_iterator begin() const { return Entries.begin(); }
  const_iterator end() const { return Entries.end(); }

  bool operator==(const InsertionMap&) const = default;

 private:
  std::vector<Entry> Entries;
};

template <typename K, typename V>
const V& InsertionMap<K, V>::at(const K& key) const {
  auto it = find(key);
  if (it == Entries.end()) throw std::out_of_range("InsertionMap::at: key absent");
  return it->second;
}

}  // namespace game
