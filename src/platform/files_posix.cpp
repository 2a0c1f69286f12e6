/*
 * POSIX implementations of the file services: replacing a file through a temporary that is
 * written, synced and renamed over it, sweeping away temporaries left by interrupted replacements,
 * reading whole files up to a limit, and stat-based checks of existence, size and writability.
 * WriteFileAtomically and RemoveStaleTemporaries share one naming rule: the target path, then
 * ".tmp", then the six characters mkostemp fills in. That is how the sweep recognises what the
 * writer creates. ReadWholeFile and ReadRegularFile both read through ReadAllFrom, which applies
 * the byte limit while reading. ReadRegularFile also checks the type and size of the opened
 * descriptor before reading.
 */
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/files.h"

namespace kv::platform {
namespace {

// Loops because write may store only part of the buffer; a call interrupted by a signal (EINTR) is
// retried instead of counting as a failure.
bool WriteAll(int fd, std::string_view contents) {
  const char* data = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= size_t(written);
  }
  return true;
}

// The directory part of a path, used for opening and syncing: "save.dat" gives ".", "/save.dat"
// gives "/", and "a/b/save.dat" gives "a/b".
std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Makes the rename itself durable; a failure here does not undo the replacement.
void SyncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// mkostemp creates 0600: a replaced file keeps its mode, a new one gets the usual
// permissions of a user file.
mode_t ModeForReplacing(const std::string& path) {
  struct stat info {};
  // Only a regular file passes on its mode; masking with 07777 keeps the permission, setuid,
  // setgid and sticky bits and drops the file-type bits.
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
  // umask can only be read by setting it, so it is set to 0 and restored at once; with the common
  // mask 022 a new file gets 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

constexpr std::string_view kTempSuffix = ".tmp";
constexpr size_t kTempRandomLength = 6;  // mkostemp's XXXXXX

bool IsTemporaryOf(std::string_view entry, std::string_view base) {
  // The length is checked first: for the base "save.dat" a match has exactly 8 + 4 + 6 = 18
  // characters, such as "save.dat.tmpA1b2C3".
  if (entry.size() != base.size() + kTempSuffix.size() + kTempRandomLength) return false;
  if (!entry.starts_with(base) || entry.substr(base.size(), kTempSuffix.size()) != kTempSuffix) {
    return false;
  }
  // The six trailing characters must all be letters or digits, or the entry is left alone.
  for (char c : entry.substr(base.size() + kTempSuffix.size())) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

size_t RemoveStaleTemporaries(const std::string& path) {
  const std::string dir = DirectoryOf(path);
  const size_t slash = path.find_last_of('/');
  // The base name that directory entries are matched against; without a slash the whole path is
  // the name, and DirectoryOf gives ".".
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  DIR* listing = ::opendir(dir.c_str());
  if (!listing) return 0;
  size_t removed = 0;
  while (const dirent* entry = ::readdir(listing)) {
    if (!IsTemporaryOf(entry->d_name, base)) continue;
    const std::string victim = JoinPath(dir, entry->d_name);
    struct stat info {};
    // lstat is used instead of stat so that a symbolic link with a matching name is never
    // followed; only regular files are unlinked, and only successful unlinks are counted.
    if (::lstat(victim.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        ::unlink(victim.c_str()) == 0) {
      ++removed;
    }
  }
  ::closedir(listing);
  return removed;
}

bool WriteFileAtomically(const std::string& path, std::string_view contents) {
  if (path.empty()) return false;
  // mkostemp replaces the trailing XXXXXX in place, which is why `temp` must be a writable string
  // and why the sweep expects six characters after ".tmp".
  std::string temp = path + std::string(kTempSuffix) + "XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  ::fchmod(fd, ModeForReplacing(path));
  // fsync before rename makes the data durable first, so after a crash the path names either the
  // old file or the complete new one.
  bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
  // close is always called, even after a failed write, and a failing close also fails the whole
  // write.
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(temp.c_str(), path.c_str()) == 0) {
    SyncDirectory(DirectoryOf(path));
    return true;
  }
  ::unlink(temp.c_str());
  return false;
}

namespace {

enum class ReadEnd { Done, Failed, TooLarge };

// Reads `fd` to its end, at most `maxBytes`.
ReadEnd ReadAllFrom(int fd, size_t maxBytes, std::vector<uint8_t>& bytes) {
  struct stat info {};
  // Reserving from the reported size saves reallocations; the reservation is capped at `maxBytes`,
  // so an oversized file reserves no more than the limit.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    bytes.reserve(std::min(size_t(info.st_size), maxBytes));
  }
  uint8_t chunk[65536];
  for (;;) {
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return ReadEnd::Failed;
    }
    if (got == 0) return ReadEnd::Done;
    // The limit is checked by subtraction so the sum cannot overflow: with maxBytes 100 and 90
    // bytes already read, an 11-byte chunk gives TooLarge and is not appended.
    if (size_t(got) > maxBytes - bytes.size()) return ReadEnd::TooLarge;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, size_t maxBytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  const ReadEnd end = ReadAllFrom(fd, maxBytes, bytes);
  ::close(fd);
  // A read error and an over-limit file both give nothing; the partial bytes are dropped along
  // with the vector.
  if (end != ReadEnd::Done) return std::nullopt;
  return bytes;
}

std::optional<uint64_t> RegularFileSize(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return uint64_t(info.st_size);
}

RegularFileRead ReadRegularFile(const std::string& path, size_t maxBytes) {
  RegularFileRead result;
  // O_NONBLOCK: opening a pipe without a writer must not wait for one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // ENOENT and ENOTDIR both mean there is no such path (the file is missing, or a component is
    // not a directory); every other open failure, such as a permission error, is Unreadable.
    result.status =
        errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Unreadable;
    return result;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    result.status = FileReadStatus::Unreadable;
  } else if (!S_ISREG(info.st_mode)) {
    result.status = FileReadStatus::NotRegular;
  } else if (uint64_t(info.st_size) > maxBytes) {
    result.status = FileReadStatus::TooLarge;
  } else {
    // A file that grows meanwhile is still held to the bound.
    switch (ReadAllFrom(fd, maxBytes, result.bytes)) {
      case ReadEnd::Done:
        result.status = FileReadStatus::Ok;
        break;
      case ReadEnd::Failed:
        result.status = FileReadStatus::Unreadable;
        break;
      case ReadEnd::TooLarge:
        result.status = FileReadStatus::TooLarge;
        break;
    }
  }
  ::close(fd);
  // Bytes left from a failed or over-limit read are cleared, so `bytes` holds data only when the
  // status is Ok.
  if (result.status != FileReadStatus::Ok) result.bytes.clear();
  return result;
}

bool MayWriteFile(const std::string& path) {
  struct stat info {};
  // A path that cannot be stat'ed, such as a file not yet created, counts as writable.
  if (::stat(path.c_str(), &info) != 0) return true;
  // A file without any write permission is read-only even to a user who could write it.
  return (info.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  std::string joined(dir);
  if (joined.empty()) return std::string(name);
  if (joined.back() != '/') joined += '/';
  joined += name;
  return joined;
}

std::string ExecutableDirectory() {
  char buffer[PATH_MAX];
  // One byte of the buffer is held back, and the returned length builds the string, since readlink
  // does not terminate it; when the link cannot be read, "./" is used.
  ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return "./";
  std::string path(buffer, size_t(length));
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "./";
  return path.substr(0, slash + 1);
}

}  // namespace kv::platform
