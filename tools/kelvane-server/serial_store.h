#pragma once
// The world's objects by serial: kept in blocks of slots that never move, with an index
// sorted by serial beside them. An object keeps its address until it is removed, as
// handlers hold pointers across adds and removals; walking visits the serials in
// ascending order; and a copy (the fuzzer copies a whole logged-in server per input)
// packs every object into one block instead of allocating one node per object.
#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace kv::server {

// T has a `uint32_t serial`.
template <typename T>
class SerialStore {
  struct Entry {
    uint32_t serial;
    T* object;
  };

 public:
  template <typename Value>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = Value*;
    using reference = Value&;

    Iterator() = default;
    explicit Iterator(const Entry* entry) : entry_(entry) {}
    Value& operator*() const { return *entry_->object; }
    Value* operator->() const { return entry_->object; }
    Iterator& operator++() {
      ++entry_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++entry_;
      return before;
    }
    bool operator==(const Iterator& other) const { return entry_ == other.entry_; }

   private:
    const Entry* entry_ = nullptr;
  };
  using iterator = Iterator<T>;
  using const_iterator = Iterator<const T>;

  SerialStore() = default;
  SerialStore(const SerialStore& other) {
    if (other.index_.empty()) return;
    const size_t n = other.index_.size();
    index_.reserve(n);
    AddBlock(n);
    Block& b = blocks_.back();
    ASAN_UNPOISON_MEMORY_REGION(b.slots.get(), n * sizeof(T));
    for (const Entry& e : other.index_) {
      index_.push_back({e.serial, new (&b.slots[b.used]) T(*e.object)});
      ++b.used;
    }
  }
  SerialStore& operator=(const SerialStore& other) {
    if (this != &other) {
      SerialStore copy(other);
      Swap(copy);
    }
    return *this;
  }
  SerialStore(SerialStore&& other) noexcept { Swap(other); }
  SerialStore& operator=(SerialStore&& other) noexcept {
    SerialStore gone(std::move(other));
    Swap(gone);
    return *this;
  }
  ~SerialStore() {
    for (const Entry& e : index_) e.object->~T();
    for (const Block& b : blocks_) {
      ASAN_UNPOISON_MEMORY_REGION(b.slots.get(), b.capacity * sizeof(T));
    }
  }

  T* Find(uint32_t serial) {
    const Entry* e = EntryOf(serial);
    return e ? e->object : nullptr;
  }
  const T* Find(uint32_t serial) const {
    const Entry* e = EntryOf(serial);
    return e ? e->object : nullptr;
  }
  bool contains(uint32_t serial) const { return EntryOf(serial) != nullptr; }

  // Takes the place of an object with the same serial, at the same address.
  T& Insert(T object) {
    auto it = LowerBound(object.serial);
    if (it != index_.end() && it->serial == object.serial) return *it->object = std::move(object);
    const uint32_t serial = object.serial;
    T* placed = Place(std::move(object));
    index_.insert(it, Entry{serial, placed});
    return *placed;
  }

  // False when there was nothing with that serial.
  bool Erase(uint32_t serial) {
    auto it = LowerBound(serial);
    if (it == index_.end() || it->serial != serial) return false;
    T* object = it->object;
    index_.erase(it);
    object->~T();
    ASAN_POISON_MEMORY_REGION(object, sizeof(T));
    freed_.push_back(object);
    return true;
  }

  size_t size() const { return index_.size(); }
  bool empty() const { return index_.empty(); }
  iterator begin() { return iterator(index_.data()); }
  iterator end() { return iterator(index_.data() + index_.size()); }
  const_iterator begin() const { return const_iterator(index_.data()); }
  const_iterator end() const { return const_iterator(index_.data() + index_.size()); }

 private:
  // A freed slot is taken again only after this many later removals: until then a
  // pointer still held to the removed object is caught by the address checker instead of
  // quietly reading its successor.
  static constexpr size_t kReuseDelay = 256;
  static constexpr size_t kFirstBlock = 16;

  struct alignas(T) Slot {
    std::byte bytes[sizeof(T)];
  };
  // Raw storage: slots below `used` were handed out, the others are poisoned.
  struct Block {
    std::unique_ptr<Slot[]> slots;
    size_t capacity = 0;
    size_t used = 0;
  };

  void AddBlock(size_t capacity) {
    Block b{std::make_unique_for_overwrite<Slot[]>(capacity), capacity, 0};
    ASAN_POISON_MEMORY_REGION(b.slots.get(), capacity * sizeof(T));
    blocks_.push_back(std::move(b));
  }

  template <typename From>
  T* Place(From&& object) {
    void* slot = nullptr;
    if (freed_.size() > kReuseDelay) {
      slot = freed_.front();
      freed_.erase(freed_.begin());
    } else {
      if (blocks_.empty() || blocks_.back().used == blocks_.back().capacity) {
        size_t total = 0;
        for (const Block& b : blocks_) total += b.capacity;
        AddBlock(std::max(kFirstBlock, total));
      }
      Block& b = blocks_.back();
      slot = &b.slots[b.used++];
    }
    ASAN_UNPOISON_MEMORY_REGION(slot, sizeof(T));
    return new (slot) T(std::forward<From>(object));
  }

  void Swap(SerialStore& other) noexcept {
    blocks_.swap(other.blocks_);
    index_.swap(other.index_);
    freed_.swap(other.freed_);
  }

  typename std::vector<Entry>::iterator LowerBound(uint32_t serial) {
    return std::lower_bound(index_.begin(), index_.end(), serial,
                            [](const Entry& e, uint32_t s) { return e.serial < s; });
  }
  const Entry* EntryOf(uint32_t serial) const {
    auto it = std::lower_bound(index_.begin(), index_.end(), serial,
                               [](const Entry& e, uint32_t s) { return e.serial < s; });
    return it != index_.end() && it->serial == serial ? &*it : nullptr;
  }

  std::vector<Block> blocks_;
  std::vector<Entry> index_;
  // Slots of removed objects, the oldest first.
  std::vector<T*> freed_;
};

}  // namespace kv::server
