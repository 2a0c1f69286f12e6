#pragma once
// A network without sockets, for tests, fuzzers and benchmarks: names resolve from a
// table, and connections are refused unless `connectionsSucceed` is set, when each one
// swallows what is sent and never receives. Fakes that script sockets derive from it.
// With `holdConnects` set, StartConnect leaves each connection pending until the test
// answers or refuses it, as a slow or silent peer would.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/socket.h"

namespace kv::platform {

// A connection held pending; the test settles it.
struct HeldConnect {
  enum class Outcome { Waiting, Answered, Refused };
  uint32_t address = 0;
  uint16_t port = 0;
  Outcome outcome = Outcome::Waiting;
};

class OfflineNetwork : public Network {
 public:
  std::unique_ptr<TcpSocket> Connect(uint32_t address, uint16_t port, std::string* error) override;
  // Held when `holdConnects` is set; an answered connection is then made by Connect.
  std::unique_ptr<TcpSocket> StartConnect(uint32_t address, uint16_t port,
                                          std::string* error) override;
  // Refused: there is no socket to create.
  std::unique_ptr<UdpSocket> OpenUdp(std::string* error) override;
  std::unique_ptr<TcpListener> Listen(uint32_t address, uint16_t port, std::string* error) override;
  // Looks `name` up in `hosts` and records it in `lookups`.
  std::optional<uint32_t> LookupHost(const std::string& name) override;
  uint32_t LocalAddress() override { return localAddress; }

  std::map<std::string, uint32_t> hosts;
  std::vector<std::string> lookups;
  uint32_t localAddress = 0x7F000001;
  bool connectionsSucceed = false;
  int connects = 0;  // Connect calls, refused or not
  bool holdConnects = false;
  std::vector<std::shared_ptr<HeldConnect>> heldConnects;  // in the order they were started
};

}  // namespace kv::platform
