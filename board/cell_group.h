// Groups of cells in fixed storage: the grouping pass runs after every fall
// of every object, so its sets and its list of groups live in the layer
// itself and are refilled in place, never allocated.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <set>

// A set of cell keys (x*10 + y, edge rows included), read in increasing order.
class CellGroup {
 public:
  static constexpr int kMaxKey = 127;

  CellGroup() = default;
  CellGroup(std::initializer_list<int8_t> keys) {
    for (int8_t key : keys) insert(key);
  }

  using const_iterator = const int8_t*;
  using const_reverse_iterator = std::reverse_iterator<const int8_t*>;
  const int8_t* begin() const { return keys_; }
  const int8_t* end() const { return keys_ + size_; }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t count(int8_t key) const { return key >= 0 && (bits_[key >> 6] >> (key & 63) & 1) ? 1 : 0; }

  void insert(int8_t key) {
    if (key < 0 || count(key) || size_ == kCapacity) return;
    bits_[key >> 6] |= uint64_t{1} << (key & 63);
    int at = size_++;
    for (; at > 0 && keys_[at - 1] > key; --at) keys_[at] = keys_[at - 1];
    keys_[at] = key;
  }
  // Refills the set from one bit per key (the key's bit of the low word, or of the high word from key 64).
  void assign(uint64_t low, uint64_t high) {
    bits_[0] = low;
    bits_[1] = high;
    size_ = 0;
    for (int word = 0; word < 2; ++word)
      for (uint64_t rest = bits_[word]; rest != 0 && size_ < kCapacity; rest &= rest - 1)
        keys_[size_++] = static_cast<int8_t>(word * 64 + std::countr_zero(rest));
  }
  void clear() {
    size_ = 0;
    bits_[0] = bits_[1] = 0;
  }

  bool operator==(const CellGroup& other) const {
    return size_ == other.size_ && bits_[0] == other.bits_[0] && bits_[1] == other.bits_[1];
  }
  bool operator==(const std::set<int8_t>& keys) const {
    return size_ == keys.size() && std::equal(begin(), end(), keys.begin());
  }
  // For the tables that keep a group as an ordered set (the selected group).
  operator std::set<int8_t>() const { return std::set<int8_t>(begin(), end()); }

 private:
  static constexpr int kCapacity = 99;  // every key a cell of the board and its edge rows can have
  int8_t keys_[kCapacity] = {};
  uint8_t size_ = 0;
  uint64_t bits_[2] = {};
};

// The groups of a grouping pass in the order they were found. A board of 81
// cells holds at most 40 groups of two.
class GroupList {
 public:
  static constexpr int kCapacity = 48;

  using const_iterator = const CellGroup*;
  const CellGroup* begin() const { return groups_; }
  const CellGroup* end() const { return groups_ + size_; }
  CellGroup* begin() { return groups_; }
  CellGroup* end() { return groups_ + size_; }
  std::size_t size() const { return static_cast<std::size_t>(size_); }
  bool empty() const { return size_ == 0; }
  const CellGroup& front() const { return groups_[0]; }
  void clear() { size_ = 0; }
  void push_back(const CellGroup& group) {
    if (size_ < kCapacity) groups_[size_++] = group;
  }
  void push_front(const CellGroup& group) {
    if (size_ == kCapacity) --size_;
    for (int i = size_; i > 0; --i) groups_[i] = groups_[i - 1];
    groups_[0] = group;
    ++size_;
  }
  void pop_front() {
    if (size_ == 0) return;
    for (int i = 1; i < size_; ++i) groups_[i - 1] = groups_[i];
    --size_;
  }

 private:
  CellGroup groups_[kCapacity];
  int size_ = 0;
};
