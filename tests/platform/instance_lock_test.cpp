/*
 * Tests for InstanceLock: a lock taken by one process is seen as held by a second process until it
 * is released. AskChild forks and, in the child, checks that IsHeld agrees with the result of
 * Acquire before reporting through its exit code. A directory where nothing can be written counts
 * as free, so it never stops a client from starting.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/instance_lock.h"
#include "platform/temp_dir.h"

namespace kv::platform {
namespace {

using testing::TempDir;

// Asks a child process whether it can take the lock, as a second client would.
// Exit code 1 = held elsewhere, 0 = acquired, 2 = IsHeld and Acquire disagree.
int AskChild(const std::string& dir, const std::string& name) {
  pid_t child = ::fork();
  if (child == 0) {
    bool heldByIsHeld = InstanceLock::IsHeld(dir, name);
    bool heldElsewhere = false;
    auto lock = InstanceLock::Acquire(dir, name, &heldElsewhere);
    bool refused = lock == nullptr && heldElsewhere;
    ::_exit(heldByIsHeld != refused ? 2 : (refused ? 1 : 0));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // -1 if the child did not exit normally, for example when it was killed by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(InstanceLock, HeldWhileOwnedAndFreeAfterRelease) {
  TempDir dir;
  EXPECT_FALSE(InstanceLock::IsHeld(dir.path(), "kvclient.lock"));
  // Starts as true, so the test also shows that Acquire clears it.
  bool heldElsewhere = true;
  auto lock = InstanceLock::Acquire(dir.path(), "kvclient.lock", &heldElsewhere);
  ASSERT_NE(lock, nullptr);
  EXPECT_FALSE(heldElsewhere);

  EXPECT_EQ(AskChild(dir.path(), "kvclient.lock"), 1);
  EXPECT_EQ(AskChild(dir.path(), "kvpatch.lock"), 0);  // other names are independent

  // Dropping the owning pointer releases the lock.
  lock.reset();
  EXPECT_FALSE(InstanceLock::IsHeld(dir.path(), "kvclient.lock"));
  EXPECT_EQ(AskChild(dir.path(), "kvclient.lock"), 0);
}

TEST(InstanceLock, UnwritableDirectoryCountsAsFree) {
  // Starts as true to show that Acquire writes false even though it has no file to lock.
  bool heldElsewhere = true;
  auto lock = InstanceLock::Acquire("/no/such/directory/", "kvclient.lock", &heldElsewhere);
  EXPECT_NE(lock, nullptr);
  EXPECT_FALSE(heldElsewhere);
  EXPECT_FALSE(InstanceLock::IsHeld("/no/such/directory/", "kvclient.lock"));
}

}  // namespace
}  // namespace kv::platform
