#pragma once
// Intrusive doubly linked lists: the links live in the objects, so linking and
// unlinking never allocate and an object's address is its identity in every list.
#include <cstddef>

namespace kv::world {

template <class T>
struct ListLinks {
  T* next = nullptr;
  T* prev = nullptr;
};

// A list threaded through the `ListLinks<T>` member `Links` of its elements.
// An element is in at most one list per links member.
template <class T, ListLinks<T> T::*Links>
class IntrusiveList {
 public:
  T* head() const { return head_; }
  T* tail() const { return tail_; }
  bool empty() const { return head_ == nullptr; }
  size_t size() const { return size_; }

  static T* Next(const T* item) { return (item->*Links).next; }
  static T* Prev(const T* item) { return (item->*Links).prev; }

  bool Contains(const T* item) const { return (item->*Links).prev != nullptr || head_ == item; }

  void PushFront(T* item) { InsertBefore(item, head_); }
  void PushBack(T* item) {
    ListLinks<T>& links = item->*Links;
    links.prev = tail_;
    links.next = nullptr;
    if (tail_)
      (tail_->*Links).next = item;
    else
      head_ = item;
    tail_ = item;
    ++size_;
  }
  // Inserts `item` before `before`; a null `before` appends.
  void InsertBefore(T* item, T* before) {
    if (!before) {
      PushBack(item);
      return;
    }
    ListLinks<T>& links = item->*Links;
    links.next = before;
    links.prev = (before->*Links).prev;
    if (links.prev)
      (links.prev->*Links).next = item;
    else
      head_ = item;
    (before->*Links).prev = item;
    ++size_;
  }
  // Unlinks `item` when it is in this list; anything else is left alone.
  void Remove(T* item) {
    if (!Contains(item)) return;
    ListLinks<T>& links = item->*Links;
    if (links.prev)
      (links.prev->*Links).next = links.next;
    else
      head_ = links.next;
    if (links.next)
      (links.next->*Links).prev = links.prev;
    else
      tail_ = links.prev;
    links = {};
    --size_;
  }

  // Calls `fn` on each element; `fn` may unlink (or destroy) the element it is given.
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (T* item = head_; item;) {
      T* next = (item->*Links).next;
      fn(item);
      item = next;
    }
  }

 private:
  T* head_ = nullptr;
  T* tail_ = nullptr;
  size_t size_ = 0;
};

}  // namespace kv::world
