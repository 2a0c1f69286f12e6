#pragma once
// The shared demo install of the build tree, and a helper that runs a command and
// captures its output.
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

// The install written by `kelvane-data generate --out <dir>` (ctest's demo_install
// fixture).
const std::string& SharedDemoInstall();

}  // namespace kv::tools_test
