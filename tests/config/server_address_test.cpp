#include "config/server_address.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace kv::config {
namespace {

class FakeNetwork : public kv::platform::Network {
 public:
  std::unique_ptr<kv::platform::TcpSocket> Connect(uint32_t, uint16_t, std::string*) override {
    return nullptr;
  }
  std::unique_ptr<kv::platform::UdpSocket> OpenUdp(uint16_t, std::string*) override {
    return nullptr;
  }
  std::unique_ptr<kv::platform::TcpListener> Listen(uint32_t, uint16_t, std::string*) override {
    return nullptr;
  }
  std::optional<uint32_t> LookupHost(const std::string& name) override {
    lookups.push_back(name);
    auto it = hosts.find(name);
    if (it == hosts.end()) return std::nullopt;
    return it->second;
  }
  uint32_t LocalAddress() override { return 0; }

  std::map<std::string, uint32_t> hosts{{"login.example.org", 0x0A000005}};
  std::vector<std::string> lookups;
};

TEST(ResolveServerAddress, HostPartIsLookedUpAndPortRead) {
  struct Case { const char* text; uint32_t address; uint16_t port; };
  const Case cases[] = {
      {"login.example.org,7775", 0x0A000005, 7775},
      {"login.example.org", 0x0A000005, 0},
      {"login.example.org,7775,9", 0x0A000005, 7775},
      {"unknown.example.org,7775", 0, 0},
      {"login.example.org,99999", 0, 0},
      {",7775", 0, 0},
  };
  for (const Case& c : cases) {
    FakeNetwork network;
    ServerAddress resolved = ResolveServerAddress(c.text, network);
    EXPECT_EQ(resolved.address, c.address) << c.text;
    EXPECT_EQ(resolved.port, c.port) << c.text;
  }
  FakeNetwork network;
  ResolveServerAddress("login.example.org,7775", network);
  EXPECT_EQ(network.lookups, std::vector<std::string>{"login.example.org"});
}

}  // namespace
}  // namespace kv::config
