/*
 * Maps a whole file into memory, either read-only as a private view or read-write as a shared view
 * whose size is set on open, and unmaps it on Close, on destruction or on move-assignment. Each
 * open first closes whatever the object held. The descriptor is closed right after mapping,
 * because the mapping stays valid without it. A non-empty mapping is registered with the bus-error
 * range table and Close unregisters it before unmapping. An empty file leaves data_ null and size
 * 0, yet still counts as open.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/mapped_file.h"
#include "platform/mapped_ranges.h"

namespace kv::platform {
namespace {

// Reads errno from the call that just failed, so every caller runs it before ::close, which could
// change errno.
void SetError(std::string* error, const std::string& path, const char* what) {
  if (error) *error = path + ": " + what + ": " + std::strerror(errno);
}

}  // namespace

MappedFile::~MappedFile() { Close(); }

// Takes the mapping and its range slot and leaves the source null, zero-sized and at slot -1, so
// the source's destructor neither unmaps nor unregisters anything.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      open_(std::exchange(other.open_, false)),
      writable_(std::exchange(other.writable_, false)),
      path_(std::move(other.path_)),
      rangeSlot_(std::exchange(other.rangeSlot_, -1)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  // Self-assignment is skipped because Close would unmap the very view being kept.
  if (this != &other) {
    Close();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    open_ = std::exchange(other.open_, false);
    writable_ = std::exchange(other.writable_, false);
    path_ = std::move(other.path_);
    rangeSlot_ = std::exchange(other.rangeSlot_, -1);
  }
  return *this;
}

bool MappedFile::OpenReadOnly(const std::string& path, std::string* error) {
  Close();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, path, "cannot open");
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    SetError(error, path, "cannot stat");
    ::close(fd);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    if (error) *error = path + ": not a regular file";
    ::close(fd);
    return false;
  }
  size_t size = size_t(info.st_size);
  // mmap refuses a length of zero; an empty file is still a valid, empty view.
  if (size > 0) {
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) {
      SetError(error, path, "cannot map");
      ::close(fd);
      return false;
    }
    data_ = static_cast<uint8_t*>(mapped);
  }
  ::close(fd);
  size_ = size;
  open_ = true;
  writable_ = false;
  path_ = path;
  // Only a real mapping is registered; for an empty file rangeSlot_ stays at the -1 that Close
  // left.
  if (data_) rangeSlot_ = RegisterMappedRange(data_, size_, path_);
  return true;
}

bool MappedFile::OpenWritable(const std::string& path, uint64_t size, std::string* error) {
  Close();
  // Both limits are checked: SIZE_MAX for the mmap length and INT64_MAX for the off_t cast in
  // ftruncate, so a size of 2^63 fails here instead of turning negative.
  if (size > uint64_t(SIZE_MAX) || size > uint64_t(INT64_MAX)) {
    if (error) *error = path + ": size too large";
    return false;
  }
  // An existing file is reused, and ftruncate then cuts it or grows it to exactly `size`, filling
  // any new bytes with zeros.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    SetError(error, path, "cannot open for writing");
    return false;
  }
  if (::ftruncate(fd, off_t(size)) != 0) {
    SetError(error, path, "cannot set size");
    ::close(fd);
    return false;
  }
  if (size > 0) {
    // MAP_SHARED makes stores reach the file; Flush and Close push them out.
    void* mapped = ::mmap(nullptr, size_t(size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED) {
      SetError(error, path, "cannot map");
      ::close(fd);
      return false;
    }
    data_ = static_cast<uint8_t*>(mapped);
  }
  ::close(fd);
  size_ = size_t(size);
  open_ = true;
  writable_ = true;
  path_ = path;
  if (data_) rangeSlot_ = RegisterMappedRange(data_, size_, path_);
  return true;
}

void MappedFile::Flush() {
  // Blocks until the written pages reach the file; does nothing for read-only or empty views.
  if (data_ && writable_) ::msync(data_, size_, MS_SYNC);
}

void MappedFile::Close() {
  // Unregistering comes before munmap so the handler stops matching the range before it goes away;
  // a slot of -1 from a closed or moved-from object is ignored.
  UnregisterMappedRange(std::exchange(rangeSlot_, -1));
  if (data_) {
    // Schedules write-back without waiting for it, unlike Flush.
    if (writable_) ::msync(data_, size_, MS_ASYNC);
    ::munmap(data_, size_);
  }
  data_ = nullptr;
  size_ = 0;
  open_ = false;
  writable_ = false;
  path_.clear();
}

}  // namespace kv::platform
