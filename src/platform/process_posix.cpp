/*
 * Starts programs with posix_spawn, passing the program path as argv[0] and the current
 * environment, and wraps each started process in an object that stops it when destroyed. Running
 * polls waitpid without blocking and remembers the exit, which also reaps the child. The
 * destructor sends SIGTERM, sends SIGKILL if the child has not exited by an immediate check, and
 * then waits for it.
 */
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/process.h"

// The process environment, handed unchanged to every child.
extern char** environ;

namespace kv::platform {
namespace {

class PosixChildProcess final : public ChildProcess {
 public:
  explicit PosixChildProcess(pid_t pid) : pid_(pid) {}
  ~PosixChildProcess() override {
    // A child that Running has already reaped is not signalled, because its pid may belong to
    // another process by then.
    if (!Running()) return;
    ::kill(pid_, SIGTERM);
    // No grace period: the owner is going away, and the wait below must not hang.
    if (::waitpid(pid_, nullptr, WNOHANG) == 0) {
      ::kill(pid_, SIGKILL);
      // The blocking wait is retried only when a signal interrupts it.
      while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
  }
  PosixChildProcess(const PosixChildProcess&) = delete;
  PosixChildProcess& operator=(const PosixChildProcess&) = delete;

  bool Running() override {
    if (exited_) return false;
    // Any non-zero result, whether the pid on exit or -1 on error, marks the child as gone for
    // good.
    if (::waitpid(pid_, nullptr, WNOHANG) != 0) exited_ = true;
    return !exited_;
  }

 private:
  pid_t pid_;
  bool exited_ = false;
};

// Groups posix_spawn's error codes; e.g. ENOTDIR, from a path that passes through a non-directory,
// counts as NotFound.
SpawnError FromErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return SpawnError::NotFound;
    case E2BIG:
      return SpawnError::ArgumentsTooLong;
    case EACCES:
    case ENOEXEC:
    case EISDIR:
    case EPERM:
      return SpawnError::NotExecutable;
    case ENOMEM:
    case EAGAIN:
      return SpawnError::OutOfMemory;
    default:
      return SpawnError::Invalid;
  }
}

class PosixProcessSpawner final : public ProcessSpawner {
 public:
  std::unique_ptr<ChildProcess> Spawn(const std::string& program,
                                      const std::vector<std::string>& arguments,
                                      SpawnError* error) override {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn uses `program` as given, with no PATH search; the argv pointers stay valid
    // because `program` and `arguments` outlive the call.
    const int result = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (result != 0) {
      if (error) *error = FromErrno(result);
      return nullptr;
    }
    if (error) *error = SpawnError::None;
    return std::make_unique<PosixChildProcess>(pid);
  }
};

}  // namespace

std::unique_ptr<ProcessSpawner> MakePosixProcessSpawner() {
  return std::make_unique<PosixProcessSpawner>();
}

}  // namespace kv::platform
