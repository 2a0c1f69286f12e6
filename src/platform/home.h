#pragma once
// The install ("home") directory: --home DIR, else $KELVANE_HOME, else the
// executable's directory. Always ends in '/'.
#include <optional>
#include <string>

namespace kv::platform {

struct HomeDirectory {
  std::string path;  // ends in '/'
  bool exists = false;
};

HomeDirectory ResolveHome(const std::optional<std::string>& commandLine);

}  // namespace kv::platform
