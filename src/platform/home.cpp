/*
 * Picks the install directory from the command line, then KELVANE_HOME, then the executable's
 * directory; an empty value falls through to the next choice, and a missing trailing '/' is added.
 */
#include <cstdlib>

#include "platform/files.h"
#include "platform/home.h"

namespace kv::platform {

HomeDirectory ResolveHome(const std::optional<std::string>& commandLine) {
  std::string path;
  if (commandLine && !commandLine->empty()) {
    path = *commandLine;
  } else if (const char* env = std::getenv("KELVANE_HOME"); env && *env) {
    path = env;
  } else {
    path = ExecutableDirectory();
  }
  if (path.back() != '/') path += '/';
  return HomeDirectory{path, DirectoryExists(path)};
}

}  // namespace kv::platform
