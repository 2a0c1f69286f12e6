#pragma once
// A demo install generated once per test program into a scratch directory, and a
// helper that runs a command and captures its output.
#include <string>

namespace kv::tools_test {

struct CommandResult {
  int status = -1;
  std::string output;  // stdout and stderr together
};

CommandResult RunCommand(const std::string& command);
std::string Quote(const std::string& text);
std::string MakeScratchDirectory();
void RemoveDirectory(const std::string& dir);

// The install written by `kelvane-data generate --out <dir> --seed 7`, made on first use.
const std::string& SharedDemoInstall();

}  // namespace kv::tools_test
