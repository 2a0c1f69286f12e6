// The login file as a user may have written it: every entry is read, the first server
// chosen, and each host-name entry split into host and port for the lookup (which the
// offline network refuses).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "config/config.h"
#include "config/server_address.h"
#include "platform/network_offline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::config;
  Config config("/nonexistent-kv-install/");
  config.ReadConfigText(std::string_view(reinterpret_cast<const char*>(data), size), false);

  const Settings& settings = config.settings();
  const int current = settings.currentLoginServer;
  if (current < -1 || current >= int(settings.loginServers.size())) std::abort();
  if (settings.loginServers.empty() != (current == -1)) std::abort();
  kv::platform::OfflineNetwork network;  // knows no host
  for (const auto* list : {&settings.loginServers, &settings.backupLoginServers}) {
    for (const LoginServerEntry& entry : *list) {
      if (entry.numeric) continue;
      ServerAddress resolved = ResolveServerAddress(entry.text, network);
      if (resolved.address != 0 || resolved.port != 0) std::abort();
    }
  }
  return 0;
}
