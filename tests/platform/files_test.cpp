/*
 * Tests the file helpers the platform layer offers, each case inside its own TempDir. Atomic
 * writes must replace content whole, keep the old file and the replaced file's permissions on
 * failure or rewrite, and clean up only their own stale temporaries. Bounded reads refuse anything
 * but regular files within a size limit. Smaller helpers answer existence and size queries, join
 * paths and locate the executable's directory. Memory-mapped files open read-only or writable and
 * move ownership, and the home directory is chosen from the command line, then an environment
 * variable, then the executable's directory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/home.h"
#include "platform/mapped_file.h"
#include "platform/temp_dir.h"

namespace kv::platform {
namespace {

using testing::TempDir;

// Turns optional bytes into text. A missing file becomes "<missing>", so it never compares equal
// to expected content, not even to an empty file.
std::string AsText(const std::optional<std::vector<uint8_t>>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

TEST(AtomicWrite, ReplacesContentAndLeavesNoTemporaryFile) {
  TempDir dir;
  std::string path = dir.File("kv.cfg");
  ASSERT_TRUE(WriteFileAtomically(path, "a much longer first version\n"));
  // A shorter second version must leave none of the longer first one behind, and EntryCount 1
  // shows no temporary file is left over.
  ASSERT_TRUE(WriteFileAtomically(path, "short\n"));
  EXPECT_EQ(AsText(ReadWholeFile(path)), "short\n");
  EXPECT_EQ(dir.EntryCount(), 1u);

  // Empty content still yields an existing, readable file with no bytes, which differs from a
  // missing one.
  ASSERT_TRUE(WriteFileAtomically(path, ""));
  EXPECT_EQ(AsText(ReadWholeFile(path)), "");
}

TEST(AtomicWrite, FailureKeepsTheOldFile) {
  TempDir dir;
  std::string path = dir.File("kept.txt");
  ASSERT_TRUE(WriteFileAtomically(path, "old"));
  // The first write fails because its parent directories do not exist, the second because its
  // target is a directory.
  EXPECT_FALSE(WriteFileAtomically(dir.File("no/such/dir/file"), "new"));
  EXPECT_FALSE(WriteFileAtomically(dir.path(), "a directory is not replaced"));
  EXPECT_EQ(AsText(ReadWholeFile(path)), "old");
  // A single entry left shows the failed writes left no temporary file behind.
  EXPECT_EQ(dir.EntryCount(), 1u);
}

// Returns the permission bits, including setuid, setgid and sticky, or 0 when stat fails.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(AtomicWrite, KeepsThePermissionsOfTheFileItReplaces) {
  TempDir dir;
  const std::string path = dir.File("kv.cfg");
  // The 0444 round shows that even a read-only file is replaced and keeps its mode.
  for (const mode_t mode : {mode_t(0640), mode_t(0604), mode_t(0444)}) {
    ASSERT_TRUE(WriteFileAtomically(path, "before"));
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "after"));
    EXPECT_EQ(ModeOf(path), mode) << std::oct << mode;
    ::chmod(path.c_str(), 0600);
  }
}

// Only the exact name a write's temporary gets: the target, ".tmp" and six letters or
// digits. Anything else that looks alike stays.
TEST(AtomicWrite, StaleTemporariesOfOnlyThatFileAreRemoved) {
  TempDir dir;
  const std::string path = dir.File("kv.cfg");
  ASSERT_TRUE(WriteFileAtomically(path, "settings"));
  const char* stale[] = {"kv.cfg.tmpAb12Cd", "kv.cfg.tmp000000"};
  // These differ from the stale pattern by five or seven characters, none at all, a '-', an extra
  // suffix, another target, a leading letter, or a different separator before "tmp".
  const char* kept[] = {"kv.cfg.tmpAb12C",   "kv.cfg.tmpAb12Cde",    "kv.cfg.tmp",
                        "kv.cfg.tmpAb-2Cd",  "kv.cfg.tmpAb12Cd.bak", "login.cfg.tmpAb12Cd",
                        "xkv.cfg.tmpAb12Cd", "kv.cfgXtmpAb12Cd"};
  for (const char* name : stale) std::ofstream(dir.File(name)) << "half";
  for (const char* name : kept) std::ofstream(dir.File(name)) << "other";
  // A directory of that name is not ours to remove either.
  ASSERT_TRUE(std::filesystem::create_directory(dir.File("kv.cfg.tmpDirect")));

  // The return value counts only removed files: the two stale ones.
  EXPECT_EQ(RemoveStaleTemporaries(path), 2u);
  for (const char* name : stale) EXPECT_FALSE(std::filesystem::exists(dir.File(name))) << name;
  for (const char* name : kept) EXPECT_TRUE(FileExists(dir.File(name))) << name;
  EXPECT_TRUE(DirectoryExists(dir.File("kv.cfg.tmpDirect")));
  // The target itself is untouched by the cleanup.
  EXPECT_EQ(AsText(ReadWholeFile(path)), "settings");
}

// A pipe without a writer or a link to an endless device must neither block nor be
// read through.
TEST(RegularFileRead, RefusesPipesDevicesDirectoriesAndFilesOverTheBound) {
  TempDir dir;
  ASSERT_TRUE(WriteFileAtomically(dir.File("small"), "key=value\n"));
  ASSERT_TRUE(WriteFileAtomically(dir.File("large"), std::string(101, 'x')));
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  // One link leads to a device that never ends. The next one leads to a name that does not exist.
  ASSERT_EQ(::symlink("/dev/zero", dir.File("zero").c_str()), 0);
  ASSERT_EQ(::symlink(dir.File("nowhere").c_str(), dir.File("dangling").c_str()), 0);
  struct Case {
    const char* name;
    FileReadStatus status;
  };
  // A dangling link counts as missing, while the empty name resolves to the directory itself and
  // counts as not regular.
  const Case cases[] = {{"small", FileReadStatus::Ok},         {"missing", FileReadStatus::Missing},
                        {"dangling", FileReadStatus::Missing}, {"pipe", FileReadStatus::NotRegular},
                        {"zero", FileReadStatus::NotRegular},  {"", FileReadStatus::NotRegular},
                        {"large", FileReadStatus::TooLarge}};
  for (const Case& c : cases) {
    const RegularFileRead read = ReadRegularFile(dir.File(c.name), 100);
    EXPECT_EQ(read.status, c.status) << c.name;
    // Bytes come back only with Ok. Every refusal leaves them empty.
    EXPECT_EQ(read.bytes.empty(), c.status != FileReadStatus::Ok) << c.name;
  }
  // The bound is inclusive: 101 bytes read with a bound of 101, while a bound of 100 gave
  // TooLarge.
  EXPECT_EQ(ReadRegularFile(dir.File("large"), 101).bytes.size(), 101u);
}

TEST(Files, MayWriteFileIsFalseOnlyForAnExistingReadOnlyFile) {
  TempDir dir;
  const std::string path = dir.File("kv.cfg");
  // A file that does not exist yet counts as writable.
  EXPECT_TRUE(MayWriteFile(path));
  ASSERT_TRUE(WriteFileAtomically(path, "x"));
  EXPECT_TRUE(MayWriteFile(path));
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  EXPECT_FALSE(MayWriteFile(path));
}

TEST(Files, ExistenceAndMissingReads) {
  TempDir dir;
  ASSERT_TRUE(WriteFileAtomically(dir.File("f"), "x"));
  EXPECT_TRUE(FileExists(dir.File("f")));
  // FileExists is false for a directory, and DirectoryExists is false for a file.
  EXPECT_FALSE(FileExists(dir.path()));
  EXPECT_TRUE(DirectoryExists(dir.path()));
  EXPECT_FALSE(DirectoryExists(dir.File("f")));
  EXPECT_FALSE(ReadWholeFile(dir.File("missing")).has_value());
  EXPECT_EQ(RegularFileSize(dir.File("f")), 1u);
  // The size is reported only for a regular file. A directory or a missing path gives nullopt.
  EXPECT_EQ(RegularFileSize(dir.path()), std::nullopt);
  EXPECT_EQ(RegularFileSize(dir.File("missing")), std::nullopt);
}

TEST(Files, JoinPathUsesExactlyOneSeparator) {
  struct Case {
    const char* dir;
    const char* name;
    const char* joined;
  };
  // Extra or missing separators on either side collapse to one. An empty directory leaves the name
  // alone, and the root joins without doubling its slash.
  const Case cases[] = {{"/a/b", "c", "/a/b/c"},
                        {"/a/b/", "c", "/a/b/c"},
                        {"/a/b/", "/c", "/a/b/c"},
                        {"", "c", "c"},
                        {"/", "c", "/c"}};
  for (const Case& c : cases)
    EXPECT_EQ(JoinPath(c.dir, c.name), c.joined) << c.dir << " + " << c.name;
}

TEST(Files, ExecutableDirectoryEndsWithSlashAndExists) {
  std::string dir = ExecutableDirectory();
  ASSERT_FALSE(dir.empty());
  // The trailing slash lets callers append a file name directly.
  EXPECT_EQ(dir.back(), '/');
  EXPECT_TRUE(DirectoryExists(dir));
}

TEST(MappedFile, ZeroLengthFileOpensAsEmptySpan) {
  TempDir dir;
  ASSERT_TRUE(WriteFileAtomically(dir.File("empty.mul"), ""));
  MappedFile file;
  ASSERT_TRUE(file.OpenReadOnly(dir.File("empty.mul")));
  EXPECT_TRUE(file.isOpen());
  // A zero-length file still opens, with empty read and write views.
  EXPECT_EQ(file.size(), 0u);
  EXPECT_TRUE(file.bytes().empty());
  EXPECT_TRUE(file.writable().empty());
}

TEST(MappedFile, MapsBytesAndMovesOwnership) {
  TempDir dir;
  ASSERT_TRUE(WriteFileAtomically(dir.File("art.mul"), std::string("\x01\x02\x03\xFF", 4)));
  MappedFile file;
  ASSERT_TRUE(file.OpenReadOnly(dir.File("art.mul")));
  MappedFile moved = std::move(file);
  // After the move only `moved` reports open and holds the bytes. A read-only mapping offers no
  // writable view.
  EXPECT_FALSE(file.isOpen());
  ASSERT_EQ(moved.size(), 4u);
  EXPECT_EQ(moved.bytes()[0], 0x01);
  EXPECT_EQ(moved.bytes()[3], 0xFF);
  EXPECT_TRUE(moved.writable().empty());
}

TEST(MappedFile, MissingFileReportsError) {
  TempDir dir;
  MappedFile file;
  std::string error;
  EXPECT_FALSE(file.OpenReadOnly(dir.File("nothere.mul"), &error));
  EXPECT_NE(error.find("nothere.mul"), std::string::npos);
  EXPECT_FALSE(file.isOpen());
}

TEST(MappedFile, WritableMapPersistsAfterClose) {
  TempDir dir;
  std::string path = dir.File("cache.kv");
  {
    MappedFile file;
    // OpenWritable creates the file at the requested size of 8, zero-filled. Flush is called
    // before the scope closes the mapping.
    ASSERT_TRUE(file.OpenWritable(path, 8));
    ASSERT_EQ(file.writable().size(), 8u);
    EXPECT_EQ(file.bytes()[5], 0);  // a new file starts zeroed
    file.writable()[0] = 'K';
    file.writable()[7] = 'V';
    file.Flush();
  }
  auto bytes = ReadWholeFile(path);
  ASSERT_TRUE(bytes.has_value());
  ASSERT_EQ(bytes->size(), 8u);
  EXPECT_EQ((*bytes)[0], 'K');
  EXPECT_EQ((*bytes)[7], 'V');

  // Reopening with a larger size keeps what was there and extends with zeros.
  MappedFile again;
  // Opening again at 16 bytes keeps the first 8 and zero-fills the rest.
  ASSERT_TRUE(again.OpenWritable(path, 16));
  EXPECT_EQ(again.bytes()[0], 'K');
  EXPECT_EQ(again.bytes()[15], 0);
}

TEST(Home, CommandLineThenEnvironmentThenExecutableDirectory) {
  TempDir dir;
  // The TempDir path ends with a slash. Dropping it shows that ResolveHome adds one back.
  std::string noSlash = dir.path().substr(0, dir.path().size() - 1);

  HomeDirectory fromArg = ResolveHome(noSlash);
  EXPECT_EQ(fromArg.path, dir.path());
  EXPECT_TRUE(fromArg.exists);

  ::setenv("KELVANE_HOME", "/no/such/kelvane/home", 1);
  HomeDirectory fromEnv = ResolveHome(std::nullopt);
  EXPECT_EQ(fromEnv.path, "/no/such/kelvane/home/");
  EXPECT_FALSE(fromEnv.exists);
  EXPECT_EQ(ResolveHome(noSlash).path, dir.path());

  ::unsetenv("KELVANE_HOME");
  // With neither an argument nor the variable set, the executable's directory is used.
  EXPECT_EQ(ResolveHome(std::nullopt).path, ExecutableDirectory());
}

}  // namespace
}  // namespace kv::platform
