/*
 * Turns command-line words into ServerOptions or an error text, and supplies the usage text.
 * ParseServerOptions starts from the demo ports and walks the words left to right. A flag that
 * takes a value consumes the next word, and the first bad word ends the parse with its message.
 * After the loop it requires --home unless help or version was asked for, and it requires distinct
 * nonzero ports. ParseNumber and ParseDottedAddress do strict decimal parsing with upper bounds
 * and leave their output untouched on failure.
 */
#include "server_options.h"

#include <charconv>

#include "demo_ports.h"

namespace kv::server {
namespace {

// The whole text must be unsigned decimal digits no larger than max. A sign, a space or a trailing
// letter fails, and so does a value past uint32_t, which from_chars reports as out of range. For
// example, "65536" with max 65535 fails.
bool ParseNumber(const std::string& text, uint32_t max, uint32_t& value) {
  if (text.empty()) return false;
  uint32_t parsed = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size() || parsed > max) return false;
  value = parsed;
  return true;
}

}  // namespace

bool ParseDottedAddress(const std::string& text, uint32_t& address) {
  uint32_t result = 0;
  size_t start = 0;
  for (int group = 0; group < 4; ++group) {
    size_t end = group < 3 ? text.find('.', start) : text.size();
    // end == start refuses an empty group, as in "1..2.3". The length cap refuses a group like
    // "0001" before parsing, while "010" is accepted as 10.
    if (end == std::string::npos || end == start || end - start > 3) return false;
    uint32_t value = 0;
    if (!ParseNumber(text.substr(start, end - start), 255, value)) return false;
    result = (result << 8) | value;
    start = end + 1;
  }
  address = result;
  return true;
}

ParsedServerOptions ParseServerOptions(const std::vector<std::string>& args) {
  ParsedServerOptions parsed;
  ServerOptions& o = parsed.options;
  o.loginPort = demo::kLoginPort;
  o.gamePort = demo::kGamePort;
  // Returns a copy holding the error. Options already parsed remain set in it.
  auto fail = [&](std::string text) {
    parsed.error = std::move(text);
    return parsed;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    uint32_t number = 0;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--standalone") {
      o.standalone = true;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (!hasValue && (arg == "--home" || arg == "--login-port" || arg == "--game-port" ||
                             arg == "--relay-address" || arg == "--min-delete-age" ||
                             arg == "--day-minutes" || arg == "--crowd")) {
      return fail(arg + " needs a value");
    } else if (arg == "--home") {
      // The next word is taken as it is, even if it starts with "--".
      o.home = args[++i];
    } else if (arg == "--login-port" || arg == "--game-port") {
      // After the increment, args[i] is the value word, so the message quotes the bad value.
      if (!ParseNumber(args[++i], 65535, number)) return fail("bad port: " + args[i]);
      (arg == "--login-port" ? o.loginPort : o.gamePort) = uint16_t(number);
    } else if (arg == "--relay-address") {
      if (!ParseDottedAddress(args[++i], o.relayAddress)) return fail("bad address: " + args[i]);
    } else if (arg == "--min-delete-age") {
      if (!ParseNumber(args[++i], 3650, number)) return fail("bad number of days: " + args[i]);
      // The 3650-day cap keeps the product in range: 3650 × 86400 = 315,360,000 seconds.
      o.minDeleteAgeSeconds = number * 86400;
    } else if (arg == "--day-minutes") {
      if (!ParseNumber(args[++i], 100000, number)) return fail("bad day length: " + args[i]);
      o.dayMinutes = number;
    } else if (arg == "--crowd") {
      if (!ParseNumber(args[++i], 2000, number)) return fail("bad crowd size: " + args[i]);
      o.crowd = number;
    } else {
      return fail("unknown argument: " + arg);
    }
  }
  // Help and version need no home, so they can be answered without one.
  if (!o.help && !o.version && o.home.empty()) return fail("--home DIR is required");
  // Port 0 means a free port is picked, so two zeros do not count as equal here.
  if (o.loginPort != 0 && o.loginPort == o.gamePort) return fail("the two ports must differ");
  return parsed;
}

std::string ServerUsageText() {
  return "usage: kelvane-server --home DIR [--login-port N] [--game-port N] [--standalone]\n"
         "                      [--relay-address A.B.C.D] [--min-delete-age DAYS]\n"
         "                      [--day-minutes N] [--crowd N] [--verbose]\n"
         "                      [--version] [--help]\n"
         "  --home DIR          the install whose map, statics and tile data the world uses;\n"
         "                      accounts are kept in DIR/server-accounts.txt\n"
         "  --login-port N      login server port (default 7775; 0 picks a free one)\n"
         "  --game-port N       game server port (default 7776; 0 picks a free one)\n"
         "  --standalone        every client sends no seed and enciphers nothing (by default\n"
         "                      each connection shows whether its client does)\n"
         "  --relay-address A   the game server address handed out (default 127.0.0.1)\n"
         "  --min-delete-age D  characters younger than D days may not be deleted (default 0)\n"
         "  --day-minutes N     real minutes of one game day and night (default 480; 0 keeps\n"
         "                      it day)\n"
         "  --crowd N           N more townsfolk walking around the square (up to 2000), with\n"
         "                      five items on the ground for each\n"
         "  --verbose           log connections and refusals to stderr\n"
         "  --version           print the version and exit\n"
         "  --help              print this text and exit\n"
         "The chosen ports are printed as \"login port N\" and \"game port M\".\n";
}

}  // namespace kv::server
