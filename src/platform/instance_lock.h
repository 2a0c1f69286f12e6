#pragma once
// Single-instance guards: a named lock file in the home directory, held with flock
// for the life of the process.
#include <memory>
#include <string>

namespace kv::platform {

class InstanceLock {
 public:
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock `name` in `dir`; nullptr when another process holds it. A lock
  // file that cannot be created (unwritable home) counts as free: nullptr is
  // returned only for a lock that is really held.
  static std::unique_ptr<InstanceLock> Acquire(const std::string& dir, const std::string& name,
                                               bool* heldElsewhere);
  // True when another process holds the lock `name` in `dir` right now.
  static bool IsHeld(const std::string& dir, const std::string& name);

 private:
  explicit InstanceLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace kv::platform
