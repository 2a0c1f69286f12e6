/*
 * Tests ResolveServerAddress, which splits "host,port" text, looks the host up through the network
 * object it is given and reads the port. OneHostNetwork is an offline network that knows one host
 * and records each lookup.
 */
#include "config/server_address.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/network_offline.h"

namespace kv::config {
namespace {

struct OneHostNetwork : platform::OfflineNetwork {
  OneHostNetwork() { hosts = {{"login.example.org", 0x0A000005}}; }
};

TEST(ResolveServerAddress, HostPartIsLookedUpAndPortRead) {
  struct Case {
    const char* text;
    uint32_t address;
    uint16_t port;
  };
  // A missing port gives port 0 but keeps the address, and a third field is ignored. An unknown
  // host, a port above 65535 or an empty host give 0 for both address and port.
  const Case cases[] = {
      {"login.example.org,7775", 0x0A000005, 7775},
      {"login.example.org", 0x0A000005, 0},
      {"login.example.org,7775,9", 0x0A000005, 7775},
      {"unknown.example.org,7775", 0, 0},
      {"login.example.org,99999", 0, 0},
      {",7775", 0, 0},
  };
  for (const Case& c : cases) {
    OneHostNetwork network;
    ServerAddress resolved = ResolveServerAddress(c.text, network);
    EXPECT_EQ(resolved.address, c.address) << c.text;
    EXPECT_EQ(resolved.port, c.port) << c.text;
  }
  // Only the host part, without the port, is looked up, and only once.
  OneHostNetwork network;
  ResolveServerAddress("login.example.org,7775", network);
  EXPECT_EQ(network.lookups, std::vector<std::string>{"login.example.org"});
}

}  // namespace
}  // namespace kv::config
