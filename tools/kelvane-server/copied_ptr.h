#pragma once
// An owning pointer whose copies own copies of the object: for containers of objects
// that must keep their address while the container is copied as a value.
#include <memory>
#include <utility>

namespace kv::server {

template <typename T>
class CopiedPtr {
 public:
  CopiedPtr() = default;
  template <typename... Args>
  static CopiedPtr Make(Args&&... args) {
    CopiedPtr p;
    p.object_ = std::make_unique<T>(std::forward<Args>(args)...);
    return p;
  }
  CopiedPtr(const CopiedPtr& other)
      : object_(other.object_ ? std::make_unique<T>(*other.object_) : nullptr) {}
  CopiedPtr& operator=(const CopiedPtr& other) {
    if (this != &other) *this = CopiedPtr(other);
    return *this;
  }
  CopiedPtr(CopiedPtr&&) noexcept = default;
  CopiedPtr& operator=(CopiedPtr&&) noexcept = default;

  T* get() const { return object_.get(); }
  T& operator*() const { return *object_; }
  T* operator->() const { return object_.get(); }

 private:
  std::unique_ptr<T> object_;
};

}  // namespace kv::server
