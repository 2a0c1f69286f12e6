// A mapped file cut short under the process: reading past its new end stops the process
// with a message naming the file (exit status 1), never with a bus error. Each case runs
// in a child process (a gtest death test).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/mapped_file.h"
#include "platform/temp_dir.h"

namespace kv::platform {
namespace {

using testing::TempDir;

constexpr size_t kFileSize = 3 * 4096;

std::string WriteDataFile(const TempDir& dir, const std::string& name) {
  std::string path = dir.File(name);
  EXPECT_TRUE(WriteFileAtomically(path, std::string(kFileSize, 'k')));
  return path;
}

uint8_t ReadLastByte(std::span<const uint8_t> bytes) {
  return *static_cast<const volatile uint8_t*>(&bytes[bytes.size() - 1]);
}

void CutShort(const std::string& path) {
  if (::truncate(path.c_str(), 0) != 0) std::abort();
}

// The bodies run in the child process.
void ReadPastTheCutOfAMovedReadOnlyMap(const std::string& path) {
  MappedFile first;
  if (!first.OpenReadOnly(path)) std::abort();
  MappedFile file = std::move(first);  // the range follows the mapping
  ReadLastByte(file.bytes());
  CutShort(path);
  ReadLastByte(file.bytes());
}

void ReadPastTheCutOfAWritableMap(const std::string& path) {
  MappedFile file;
  if (!file.OpenWritable(path, kFileSize)) std::abort();
  CutShort(path);
  ReadLastByte(file.bytes());
}

void ReadPastTheCutOfAForeignMap(const std::string& ours, const std::string& other) {
  rlimit noCore{};
  ::setrlimit(RLIMIT_CORE, &noCore);
  MappedFile file;
  if (!file.OpenReadOnly(ours)) std::abort();
  int fd = ::open(other.c_str(), O_RDONLY);
  void* raw = ::mmap(nullptr, kFileSize, PROT_READ, MAP_PRIVATE, fd, 0);
  if (raw == MAP_FAILED) std::abort();
  CutShort(other);
  ReadLastByte({static_cast<const uint8_t*>(raw), kFileSize});
}

TEST(MappedFileCutShort, StopsWithTheFileNamed) {
  TempDir dir;
  std::string anim = WriteDataFile(dir, "anim.mul");
  EXPECT_EXIT(ReadPastTheCutOfAMovedReadOnlyMap(anim), ::testing::ExitedWithCode(1), "anim\\.mul");
  // The disk cache's writable maps too.
  std::string map = dir.File("map0.mul");
  EXPECT_EXIT(ReadPastTheCutOfAWritableMap(map), ::testing::ExitedWithCode(1), "map0\\.mul");
}

// Only the ranges of open mapped files are claimed: a bus error anywhere else, here in a
// mapping made behind MappedFile's back, keeps its default action.
TEST(MappedFileCutShort, AFaultOutsideEveryMappedFileStaysABusError) {
  TempDir dir;
  std::string ours = WriteDataFile(dir, "anim.idx");
  std::string other = WriteDataFile(dir, "other.bin");
  EXPECT_EXIT(ReadPastTheCutOfAForeignMap(ours, other), ::testing::KilledBySignal(SIGBUS), "");
}

}  // namespace
}  // namespace kv::platform
