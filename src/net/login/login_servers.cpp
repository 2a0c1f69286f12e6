/*
 * Holds the primary and backup login-server tables and walks them in rounds. BeginRound picks a
 * random primary start. Each NextInRound call advances attempt_ through the current table, passes
 * over entries that do not resolve, and moves from the primary phase to the backup phase. Answered
 * ends a round early. A backup that answers becomes the current backup, while the primary phase
 * always ends with a new random current primary. Call BeginRound before NextInRound, and call
 * Answered only after an endpoint from NextInRound responded.
 */
#include "net/login/login_servers.h"

#include <utility>

#include "common/log.h"
#include "config/server_address.h"

namespace kv::net::login {

LoginServerTables::LoginServerTables(std::vector<config::LoginServerEntry> primary,
                                     std::vector<config::LoginServerEntry> backup, bool standalone)
    : primary_(std::move(primary)),
      backup_(std::move(backup)),
      standalone_(standalone),
      currentPrimary_(primary_.empty() ? -1 : 0),
      currentBackup_(backup_.empty() ? -1 : 0) {}

// Numeric entries are used as they are; host names go through config::ResolveServerAddress. A zero
// address or port is logged and yields nullopt.
std::optional<ServerEndpoint> LoginServerTables::Resolve(const config::LoginServerEntry& entry,
                                                         platform::Network& network) const {
  ServerEndpoint endpoint;
  if (entry.numeric) {
    endpoint = {entry.address, entry.port};
  } else {
    const config::ServerAddress resolved = config::ResolveServerAddress(entry.text, network);
    endpoint = {resolved.address, resolved.port};
  }
  if (endpoint.address == 0 || endpoint.port == 0) {
    log::Write(log::Category::Net, "login server \"%s\" does not resolve", entry.text.c_str());
    return std::nullopt;
  }
  return endpoint;
}

std::optional<ServerEndpoint> LoginServerTables::CurrentPrimary(platform::Network& network) const {
  if (primary_.empty()) return std::nullopt;
  if (standalone_) return Resolve(primary_.front(), network);
  return Resolve(primary_[size_t(currentPrimary_)], network);
}

// Callers guarantee count is non-zero. The modulo keeps the index below count whatever Below
// returns.
int LoginServerTables::RandomIndex(RandomSource& random, size_t count) const {
  return int(random.Below(uint32_t(count)) % count);
}

void LoginServerTables::BeginRound(RandomSource& random) {
  // With no primaries the round is finished at once, so NextInRound returns nullopt.
  if (primary_.empty()) {
    phase_ = Phase::Done;
    return;
  }
  currentPrimary_ = RandomIndex(random, primary_.size());
  phase_ = Phase::Primary;
  attempt_ = 0;
}

void LoginServerTables::EndPrimaryPhase(RandomSource& random) {
  // The entry a later automatic reconnect goes back to.
  currentPrimary_ = RandomIndex(random, primary_.size());
  phase_ = Phase::Done;
}

std::optional<ServerEndpoint> LoginServerTables::NextInRound(RandomSource& random,
                                                             platform::Network& network) {
  // With three primaries and a start of 2, the attempts give indices 2, 0, 1. On the fourth pass
  // attempt_ is 3, so the primary phase ends and a backup phase begins from a random start if
  // backups exist.
  while (phase_ != Phase::Done) {
    const bool primary = phase_ == Phase::Primary;
    const std::vector<config::LoginServerEntry>& table = primary ? primary_ : backup_;
    if (attempt_ >= int(table.size())) {
      phase_ = Phase::Done;
      if (primary) EndPrimaryPhase(random);
      if (primary && !backup_.empty()) {
        currentBackup_ = RandomIndex(random, backup_.size());
        phase_ = Phase::Backup;
        attempt_ = 0;
      }
      continue;
    }
    const int start = primary ? currentPrimary_ : currentBackup_;
    lastIndex_ = (start + attempt_++) % int(table.size());
    // Standalone mode dials the first entry every time.
    const bool first = primary && standalone_;
    // In standalone mode lastIndex_ still advances, so the first entry is dialed once per primary
    // entry.
    if (auto endpoint = Resolve(table[first ? 0 : size_t(lastIndex_)], network)) return endpoint;
  }
  return std::nullopt;
}

// EndPrimaryPhase sets phase_ to Done, so an answer during the primary phase never reaches the
// backup line.
void LoginServerTables::Answered(RandomSource& random) {
  if (phase_ == Phase::Primary) EndPrimaryPhase(random);
  if (phase_ == Phase::Backup) currentBackup_ = lastIndex_;
  phase_ = Phase::Done;
}

}  // namespace kv::net::login
