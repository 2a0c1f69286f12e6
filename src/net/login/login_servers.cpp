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

bool LoginServerTables::TryEach(const std::vector<config::LoginServerEntry>& table, int& current,
                                bool alwaysFirst, platform::Network& network,
                                const std::function<bool(const ServerEndpoint&)>& connect) const {
  const int count = int(table.size());
  for (int attempt = 0; attempt < count; ++attempt) {
    const int index = (current + attempt) % count;
    const config::LoginServerEntry& entry = table[alwaysFirst ? 0 : size_t(index)];
    const std::optional<ServerEndpoint> endpoint = Resolve(entry, network);
    if (endpoint && connect(*endpoint)) {
      current = index;
      return true;
    }
  }
  return false;
}

bool LoginServerTables::ConnectToAny(RandomSource& random, platform::Network& network,
                                     const std::function<bool(const ServerEndpoint&)>& connect) {
  if (primary_.empty()) return false;
  currentPrimary_ = int(random.Below(uint32_t(primary_.size())) % primary_.size());
  bool connected = TryEach(primary_, currentPrimary_, standalone_, network, connect);
  // The entry a later automatic reconnect goes back to.
  currentPrimary_ = int(random.Below(uint32_t(primary_.size())) % primary_.size());
  if (!connected && !backup_.empty()) {
    currentBackup_ = int(random.Below(uint32_t(backup_.size())) % backup_.size());
    connected = TryEach(backup_, currentBackup_, false, network, connect);
  }
  return connected;
}

}  // namespace kv::net::login
