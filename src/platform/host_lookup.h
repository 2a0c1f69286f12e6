#pragma once
// Host-name lookups that never hold the caller longer than its patience. A resolver
// that hangs (a dead name server) would otherwise stop the main loop for as long as
// the C library retries. A lookup still running when the caller gives up goes on in
// the background, and its answer serves the next lookup of the same name.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace kv::platform {

class HostLookup {
 public:
  // Blocks, possibly for long; runs on its own thread.
  using Resolver = std::function<std::optional<uint32_t>(const std::string& name)>;

  HostLookup(Resolver resolver, std::chrono::milliseconds patience);

  // The name's address, or nothing when it does not resolve or has not yet.
  std::optional<uint32_t> Lookup(const std::string& name);

  // Whether a lookup of `name` is still running after its caller gave up.
  bool StillResolving(const std::string& name) const;

 private:
  struct Pending;
  std::shared_ptr<Pending> Begin(const std::string& name);

  Resolver resolver_;
  std::chrono::milliseconds patience_;
  std::map<std::string, std::shared_ptr<Pending>> pending_;
};

}  // namespace kv::platform
