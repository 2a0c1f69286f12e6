#pragma once
// The login servers of the login file: a primary and a backup table, each with a
// current entry, and the order in which a login tries them.
#include <cstdint>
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

  // A round of connection attempts: every primary entry once from a random start, then a
  // new random current primary entry, then, still unconnected, every backup entry once
  // from a random start.
  void BeginRound(RandomSource& random);
  // The next entry of the round, resolved (an entry that does not resolve is passed
  // over); nullopt once every entry was tried.
  std::optional<ServerEndpoint> NextInRound(RandomSource& random, platform::Network& network);
  // The entry NextInRound gave last answered: the round ends.
  void Answered(RandomSource& random);

 private:
  std::optional<ServerEndpoint> Resolve(const config::LoginServerEntry& entry,
                                        platform::Network& network) const;
  enum class Phase { Primary, Backup, Done };
  // Picks the current primary entry anew and ends the round.
  void EndPrimaryPhase(RandomSource& random);
  int RandomIndex(RandomSource& random, size_t count) const;

  std::vector<config::LoginServerEntry> primary_;
  std::vector<config::LoginServerEntry> backup_;
  bool standalone_;
  int currentPrimary_ = -1;  // -1 while the table is empty
  int currentBackup_ = -1;
  Phase phase_ = Phase::Done;
  int attempt_ = 0;    // attempts made in the current phase
  int lastIndex_ = 0;  // the entry NextInRound gave last
};

}  // namespace kv::net::login
