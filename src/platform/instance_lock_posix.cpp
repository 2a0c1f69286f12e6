/*
 * Implements the single-instance lock as a non-blocking exclusive flock on a file in the home
 * directory, kept open by the returned object until that object is destroyed. Acquire tells apart
 * a lock held by another process, which gives nullptr, and any other failure, which gives an
 * object holding no descriptor. IsHeld probes with a shared lock and releases it at once.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/instance_lock.h"

namespace kv::platform {

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the flock
}

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& dir, const std::string& name,
                                                    bool* heldElsewhere) {
  if (heldElsewhere) *heldElsewhere = false;
  std::string path = JoinPath(dir, name);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    // An unwritable home must not keep the client from starting: treat it as free.
    return std::unique_ptr<InstanceLock>(new InstanceLock(-1));
  }
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    // Only EWOULDBLOCK means another holder; any other flock error is treated as free, like a lock
    // file that cannot be opened.
    bool held = errno == EWOULDBLOCK;
    ::close(fd);
    if (held) {
      if (heldElsewhere) *heldElsewhere = true;
      return nullptr;
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(-1));
  }
  return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

bool InstanceLock::IsHeld(const std::string& dir, const std::string& name) {
  std::string path = JoinPath(dir, name);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;  // no lock file: nobody has ever held it
  int result;
  do {
    result = ::flock(fd, LOCK_SH | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  bool held = result != 0 && errno == EWOULDBLOCK;
  if (result == 0) ::flock(fd, LOCK_UN);
  ::close(fd);
  return held;
}

}  // namespace kv::platform
