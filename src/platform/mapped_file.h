#pragma once
// Memory-mapped files: read-only views for the data files, writable ones for the
// disk cache. A file of length zero maps as an empty span. A file cut short while mapped
// stops the process with a message naming it (platform/mapped_ranges.h).
#include <cstdint>
#include <span>
#include <string>

namespace kv::platform {

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps an existing file read-only; false (and `error` set) when it cannot be opened.
  bool OpenReadOnly(const std::string& path, std::string* error = nullptr);
  // Opens or creates a file of exactly `size` bytes, mapped for reading and writing.
  bool OpenWritable(const std::string& path, uint64_t size, std::string* error = nullptr);
  void Close();
  // Writes changed pages back to disk.
  void Flush();

  bool isOpen() const { return open_; }
  std::span<const uint8_t> bytes() const { return {data_, size_}; }
  std::span<uint8_t> writable() {
    return writable_ ? std::span<uint8_t>{data_, size_} : std::span<uint8_t>{};
  }
  uint64_t size() const { return size_; }
  const std::string& path() const { return path_; }

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  bool open_ = false;
  bool writable_ = false;
  std::string path_;
  int rangeSlot_ = -1;  // the mapping's entry in the bus-error handler's table
};

}  // namespace kv::platform
