/*
 * Tests for the POSIX process spawner: a failed Spawn returns null and names its reason through
 * SpawnError. A started child keeps running until its handle is destroyed, and destroying the
 * handle ends and reaps it.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/temp_dir.h"

namespace kv::platform {
namespace {

using testing::TempDir;

TEST(Process, NamesWhyAProgramCannotStart) {
  auto spawner = MakePosixProcessSpawner();
  // Each starting value differs from the expected result, so the test proves that Spawn writes
  // error.
  SpawnError error = SpawnError::None;
  EXPECT_EQ(spawner->Spawn("/nonexistent-kv-dir/XlateSrv", {}, &error), nullptr);
  EXPECT_EQ(error, SpawnError::NotFound);

  TempDir dir;
  // Made by ofstream with no execute permission, so the file exists but cannot be run.
  std::ofstream(dir.File("plain")) << "not a program\n";
  EXPECT_EQ(spawner->Spawn(dir.File("plain"), {}, &error), nullptr);
  EXPECT_EQ(error, SpawnError::NotExecutable);
}

TEST(Process, AStartedProgramRunsUntilItsHandleGoes) {
  auto spawner = MakePosixProcessSpawner();
  SpawnError error = SpawnError::NotFound;
  auto child = spawner->Spawn("/bin/sh", {"-c", "sleep 60"}, &error);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(error, SpawnError::None);
  EXPECT_TRUE(child->Running());
  child.reset();  // ends and reaps it without waiting the minute
}

}  // namespace
}  // namespace kv::platform
