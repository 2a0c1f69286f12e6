#pragma once
// `kelvane-data info`: opens an install through the data-file manager and prints what
// the readers see.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace kv::demo {

struct InfoRequest {
  std::string home;
  std::optional<uint32_t> landId;
  std::optional<uint32_t> staticId;
  std::optional<std::pair<int, int>> cell;
  std::optional<uint32_t> multi;
  // Verify the install instead: one line per problem, then a summary.
  bool check = false;
};

// Returns the process exit status: with `check`, 1 when the install has problems.
int ShowInstallInfo(const InfoRequest& request, std::ostream& out, std::ostream& err);

}  // namespace kv::demo
