// kelvane-server: the stand-in login and game server of the demo and the tests.
#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "account_store.h"
#include "common/log.h"
#include "data_terrain.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/socket.h"
#include "server_core.h"
#include "server_options.h"
#include "socket_server.h"

namespace {

// The one piece of state a signal handler may touch.
volatile std::sig_atomic_t stopRequested = 0;

// Only sets the flag; the main loop sees it after its current pass.
void RequestStop(int) { stopRequested = 1; }

// Milliseconds passed to each RunOnce, after which the stop flag is tested again.
constexpr uint32_t kPassMs = 50;

}  // namespace

int main(int argc, char** argv) {
  using namespace kv;
  // argv[0] is skipped and only the options are parsed.
  const std::vector<std::string> args(argv + 1, argv + argc);
  const server::ParsedServerOptions parsed = server::ParseServerOptions(args);
  // Exit status 2 means bad options, 1 a startup failure, and 0 a normal stop or a help or version
  // request.
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "kelvane-server: %s\n%s", parsed.error.c_str(),
                 server::ServerUsageText().c_str());
    return 2;
  }
  const server::ServerOptions& options = parsed.options;
  if (options.help) {
    std::fputs(server::ServerUsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("kelvane-server %s\n", KV_PROJECT_VERSION);
    return 0;
  }
  if (options.verbose) log::Enable(log::Category::Net);

  std::string error;
  std::unique_ptr<server::DataTerrain> terrain = server::DataTerrain::Open(options.home, &error);
  if (!terrain) {
    std::fprintf(stderr, "kelvane-server: cannot read the data files in %s: %s\n",
                 options.home.c_str(), error.c_str());
    return 1;
  }
  // Two 32-bit draws fill the high and low halves of a 64-bit salt seed.
  const uint64_t saltSeed = uint64_t(std::random_device{}()) << 32 | std::random_device{}();
  server::AccountStore accounts(platform::JoinPath(options.home, server::kAccountsFileName),
                                saltSeed);
  // A load failure stops the server here, before any save could overwrite the account file.
  if (!accounts.Load(&error)) {
    std::fprintf(stderr, "kelvane-server: %s\n(the file is left as it is; mend or move it)\n",
                 error.c_str());
    return 1;
  }

  std::unique_ptr<platform::Clock> clock = platform::MakeSystemClock();
  std::unique_ptr<platform::Network> network = platform::MakePosixNetwork();
  server::CoreSettings settings;
  settings.standalone = options.standalone;
  settings.relayAddress = options.relayAddress;
  settings.minDeleteAgeSeconds = options.minDeleteAgeSeconds;
  settings.dayMinutes = options.dayMinutes;
  settings.crowd = options.crowd;
  settings.randomSeed = std::random_device{}();
  server::ServerCore core(settings, *terrain, accounts, *clock);
  server::SocketServer sockets(*network, core, *clock);
  if (!sockets.Listen(options.listenAddress, options.loginPort, options.gamePort, &error)) {
    std::fprintf(stderr, "kelvane-server: cannot listen: %s\n", error.c_str());
    return 1;
  }
  // The core takes the game port the sockets report, not the one in the options.
  core.SetGamePort(sockets.gamePort());
  std::printf("login port %u\ngame port %u\n", unsigned(sockets.loginPort()),
              unsigned(sockets.gamePort()));
  // Flushed at once, so a process reading the ports through a pipe gets them before the loop
  // starts.
  std::fflush(stdout);

  std::signal(SIGINT, RequestStop);
  // The handlers are installed only after listening succeeds; from here a signal ends the loop
  // below.
  std::signal(SIGTERM, RequestStop);
  while (!stopRequested) sockets.RunOnce(kPassMs);
  // Sockets are closed before the final save. A failed save is reported, but the exit status stays
  // 0.
  sockets.CloseAll();
  if (!accounts.Save()) std::fprintf(stderr, "kelvane-server: cannot write the account file\n");
  std::printf("stopped\n");
  return 0;
}
