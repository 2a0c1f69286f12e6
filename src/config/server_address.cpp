/*
 * Turns a "host,port" text into an IPv4 address and port by a host lookup through the platform
 * Network, logging and returning 0/0 on any failure.
 */
#include "config/server_address.h"

#include <string>

#include "common/log.h"
#include "config/value_types.h"

namespace kv::config {

ServerAddress ResolveServerAddress(std::string_view text, kv::platform::Network& network) {
  size_t comma = text.find(',');
  std::string host(text.substr(0, comma));
  // Without a comma the whole text is the host and the port is 0, which passes the range check
  // below.
  int port = comma == std::string_view::npos ? 0 : ParseInt(text.substr(comma + 1));
  if (host.empty() || port < 0 || port > 65535) {
    kv::log::Write(kv::log::Category::Net, "bad server address \"%.*s\"", int(text.size()),
                   text.data());
    return {};
  }
  std::optional<uint32_t> address = network.LookupHost(host);
  if (!address) {
    kv::log::Write(kv::log::Category::Net, "cannot resolve \"%s\"", host.c_str());
    return {};
  }
  return {*address, uint16_t(port)};
}

}  // namespace kv::config
