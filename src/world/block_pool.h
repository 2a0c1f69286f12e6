#pragma once
// Object pools that grow in blocks: an object keeps its address for its whole life,
// and creating or destroying one is a free-list push or pop, not a heap call.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace kv::world {

template <class T>
class BlockPool {
 public:
  explicit BlockPool(size_t blockObjects) : blockObjects_(blockObjects ? blockObjects : 1) {}
  ~BlockPool() = default;  // the owner destroys every live object before the pool goes
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  template <class... Args>
  T* Create(Args&&... args) {
    if (!free_) Grow();
    Slot* slot = free_;
    free_ = slot->nextFree;
    T* object = ::new (static_cast<void*>(slot->storage)) T(std::forward<Args>(args)...);
    ++live_;
    return object;
  }

  void Release(T* object) {
    if (!object) return;
    object->~T();
    Slot* slot = reinterpret_cast<Slot*>(object);
    slot->nextFree = free_;
    free_ = slot;
    --live_;
  }

  size_t live() const { return live_; }
  size_t capacity() const { return blocks_.size() * blockObjects_; }

 private:
  union Slot {
    Slot* nextFree;
    alignas(T) std::byte storage[sizeof(T)];
  };

  void Grow() {
    blocks_.push_back(std::make_unique<Slot[]>(blockObjects_));
    Slot* block = blocks_.back().get();
    for (size_t i = blockObjects_; i-- > 0;) {
      block[i].nextFree = free_;
      free_ = &block[i];
    }
  }

  size_t blockObjects_;
  std::vector<std::unique_ptr<Slot[]>> blocks_;
  Slot* free_ = nullptr;
  size_t live_ = 0;
};

}  // namespace kv::world
