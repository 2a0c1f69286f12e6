#pragma once
// The login servers of the login file: a primary and a backup table, each with a
// current entry, and the order in which a login tries them.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "config/settings.h"
#include "net/login/random_source.h"
#include "platform/socket.h"

namespace kv::net::login {

struct ServerEndpoint {
  uint32_t address = 0;  // IPv4, host order
  uint16_t port = 0;
};

class LoginServerTables {
 public:
  // Standalone mode always uses the first primary entry's numeric address.
  LoginServerTables(std::vector<config::LoginServerEntry> primary,
                    std::vector<config::LoginServerEntry> backup, bool standalone);

  bool empty() const { return primary_.empty(); }
  int currentPrimary() const { return currentPrimary_; }

  // Where the current primary entry points; nullopt when there is none or its host
  // name does not resolve.
  std::optional<ServerEndpoint> CurrentPrimary(platform::Network& network) const;

  // Tries every primary entry once from a random start, picks a new random current
  // primary entry, then, still unconnected, every backup entry once from a random
  // start. `connect` makes one attempt. False when no attempt succeeded.
  bool ConnectToAny(RandomSource& random, platform::Network& network,
                    const std::function<bool(const ServerEndpoint&)>& connect);

 private:
  std::optional<ServerEndpoint> Resolve(const config::LoginServerEntry& entry,
                                        platform::Network& network) const;
  // Tries each entry of `table` once from `current`, which is left on the one that
  // answered, else where it started. `alwaysFirst` dials the first entry every time.
  bool TryEach(const std::vector<config::LoginServerEntry>& table, int& current, bool alwaysFirst,
               platform::Network& network,
               const std::function<bool(const ServerEndpoint&)>& connect) const;

  std::vector<config::LoginServerEntry> primary_;
  std::vector<config::LoginServerEntry> backup_;
  bool standalone_;
  int currentPrimary_ = -1;  // -1 while the table is empty
  int currentBackup_ = -1;
};

}  // namespace kv::net::login
