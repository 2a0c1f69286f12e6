#pragma once
// Small file services: atomic replacement, whole-file reads, directories.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::platform {

// Replaces `path` with `contents` through a temporary file in the same directory and
// a rename, so a crash never leaves half a file. An existing file keeps its permissions.
// False on any failure (the old file then stays as it was).
bool WriteFileAtomically(const std::string& path, std::string_view contents);
// Removes the temporaries that writes of `path` killed half-way left behind
// (`path` + ".tmp" + six letters or digits); how many went.
size_t RemoveStaleTemporaries(const std::string& path);

// Nothing when the file cannot be read, or holds more than `maxBytes`.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path,
                                                  size_t maxBytes = SIZE_MAX);

// Reading a file that must be a small regular one: a pipe, a device or anything past
// `maxBytes` is refused without blocking and without reading it through.
enum class FileReadStatus { Ok, Missing, NotRegular, TooLarge, Unreadable };
struct RegularFileRead {
  FileReadStatus status = FileReadStatus::Missing;
  std::vector<uint8_t> bytes;  // the contents when Ok
};
RegularFileRead ReadRegularFile(const std::string& path, size_t maxBytes);
// False when the file exists and is read-only: without any write permission, or not
// writable by this process.
bool MayWriteFile(const std::string& path);

bool FileExists(const std::string& path);
// The size of the regular file `path`; nothing when it is missing or not a regular file.
std::optional<uint64_t> RegularFileSize(const std::string& path);
bool DirectoryExists(const std::string& path);
// Joins a directory and a file name with exactly one separator.
std::string JoinPath(std::string_view dir, std::string_view name);
// The directory holding the running executable, ending in '/'.
std::string ExecutableDirectory();

}  // namespace kv::platform
