#pragma once
// Starting helper programs: the client starts them and lets them run beside it.
#include <memory>
#include <string>
#include <vector>

namespace kv::platform {

enum class SpawnError { None, NotFound, ArgumentsTooLong, NotExecutable, OutOfMemory, Invalid };

// A started program. Ending the handle ends the program: it lives as long as its owner.
class ChildProcess {
 public:
  virtual ~ChildProcess() = default;
  virtual bool Running() = 0;
};

class ProcessSpawner {
 public:
  virtual ~ProcessSpawner() = default;
  // Starts `program` with `arguments` (not counting the program itself) and does not
  // wait for it; nullptr with the reason in `error` when it cannot start.
  virtual std::unique_ptr<ChildProcess> Spawn(const std::string& program,
                                              const std::vector<std::string>& arguments,
                                              SpawnError* error) = 0;
};

std::unique_ptr<ProcessSpawner> MakePosixProcessSpawner();

}  // namespace kv::platform
