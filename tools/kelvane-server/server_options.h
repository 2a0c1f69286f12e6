#pragma once
// The command line of kelvane-server.
#include <cstdint>
#include <string>
#include <vector>

namespace kv::server {

struct ServerOptions {
  std::string home;        // the install whose data the world is checked against
  uint16_t loginPort = 0;  // 0 picks a free port
  uint16_t gamePort = 0;
  // Clients send no seed and encipher nothing; otherwise each connection shows it.
  bool standalone = false;
  uint32_t listenAddress = 0x7F000001;
  // The address the relay names; the login connection is kept when it is the client's own.
  uint32_t relayAddress = 0x7F000001;
  // Characters younger than this may not be deleted.
  uint32_t minDeleteAgeSeconds = 0;
  // Real minutes of one game day; 0 keeps it day.
  uint32_t dayMinutes = 480;
  // Extra townsfolk walking around the square, five items on the ground for each.
  uint32_t crowd = 0;
  bool verbose = false;
  bool help = false;
  bool version = false;
};

struct ParsedServerOptions {
  ServerOptions options;
  std::string error;  // empty when the arguments were understood
};

// `args` without the program name; the ports default to the demo's.
ParsedServerOptions ParseServerOptions(const std::vector<std::string>& args);
std::string ServerUsageText();

// "a.b.c.d" with each group 0..255; nothing else.
bool ParseDottedAddress(const std::string& text, uint32_t& address);

}  // namespace kv::server
