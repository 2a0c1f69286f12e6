// kelvane: the Kelvane Online client.
#include <cstdio>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "common/log.h"
#include "net/replay/recording_reader.h"
#include "net/replay/replay_clock.h"
#include "net/replay/replay_network.h"
#include "platform/quit_signal.h"

namespace {

// With `headless` false an SDL display is tried first. If it fails, the fallback is a headless
// display that carries the probed desktop when the probe succeeds, and a plain headless display
// otherwise. With `headless` true the code goes straight to the plain headless display.
std::unique_ptr<kv::platform::Display> OpenDisplay(bool headless) {
  kv::platform::DisplayOptions options;
  if (!headless) {
    std::string error;
    if (auto display = kv::platform::MakeSdlDisplay(options, &error)) return display;
    std::fprintf(stderr, "kelvane: no display (%s); running headless\n", error.c_str());
    // The start-up checks still judge the real desktop: an 8-bit one opens no window
    // and must be refused, not played on without one.
    if (auto desktop = kv::platform::ProbeSdlDesktop()) {
      return kv::platform::MakeHeadlessDisplay(options, *desktop);
    }
  }
  return kv::platform::MakeHeadlessDisplay(options);
}

// The recording --replay names, when this client can play it; the reason on stderr.
std::optional<kv::net::Recording> LoadReplay(const std::string& path) {
  std::string error;
  auto recording = kv::net::LoadRecording(path, &error);
  if (!recording) {
    std::fprintf(stderr, "kelvane: %s\n", error.c_str());
    return std::nullopt;
  }
  // The version must match this build's exactly. Any difference refuses the replay, whichever side
  // is newer.
  if (recording->facts.version != kv::app::kVersion) {
    std::fprintf(stderr,
                 "kelvane: '%s' was recorded by Kelvane Online %s; this is %s, which cannot "
                 "replay it\n",
                 path.c_str(), recording->facts.version.c_str(), kv::app::kVersion);
    return std::nullopt;
  }
  // A warning is only printed, and the recording is still returned and played.
  if (!recording->warning.empty()) {
    std::fprintf(stderr, "kelvane: %s\n", recording->warning.c_str());
  }
  return recording;
}

}  // namespace

int main(int argc, char** argv) {
  // argv[0] is dropped, so the parser sees only the arguments.
  auto parsed = kv::app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "kelvane: %s\n%s", parsed.error.c_str(), kv::app::UsageText().c_str());
    return 2;
  }
  const kv::app::CommandLine& options = parsed.options;
  if (options.help) {
    std::fputs(kv::app::UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("Kelvane Online %s\n", kv::app::kVersion);
    return 0;
  }
  // Tracing is switched on before any service exists, so their start-up can already log under it.
  if (options.trace) kv::log::Enable(kv::log::Category::Trace);
  kv::platform::CatchQuitSignals();

  // The long-lived services, built in this order and destroyed in reverse.
  auto clock = kv::platform::MakeSystemClock();
  // The choice follows the headless flag alone, not whether a display later opens, so an SDL
  // fallback to headless still uses SDL message boxes.
  auto messageBoxes = options.headless ? kv::platform::MakeStderrMessageBoxes()
                                       : kv::platform::MakeSdlMessageBoxes();
  std::unique_ptr<kv::platform::Network> network;
  std::unique_ptr<kv::platform::ProcessSpawner> processes;
  // A replay runs on the recording's clock and network and starts no helper.
  std::optional<kv::net::Recording> replay;
  std::unique_ptr<kv::net::ReplayClock> replayClock;
  // On the replay branch `processes` stays null and is handed to the app that way. The replay
  // clock paces the recording against the system clock at `replaySpeed`.
  if (options.replay) {
    replay = LoadReplay(*options.replay);
    if (!replay) return 2;
    replayClock = std::make_unique<kv::net::ReplayClock>(*replay, options.replaySpeed, clock.get());
    network = std::make_unique<kv::net::ReplayNetwork>(*replay, *replayClock);
  } else {
    network = kv::platform::MakePosixNetwork();
    processes = kv::platform::MakePosixProcessSpawner();
  }
  kv::app::PlatformServices services;
  // While replaying, every part that reads the clock follows the recording's time rather than the
  // system's.
  services.clock = replayClock ? static_cast<kv::platform::Clock*>(replayClock.get()) : clock.get();
  services.messageBoxes = messageBoxes.get();
  services.network = network.get();
  services.processes = processes.get();
  // This points into the optional declared above `app`, so the recording outlives the app that
  // reads it.
  services.replay = replay ? &*replay : nullptr;
  services.replayClock = replayClock.get();
  // Only the flag is captured, by value. The display is opened when the app calls this, not here.
  services.makeDisplay = [headless = options.headless] { return OpenDisplay(headless); };
  // In headless mode `openAudio` stays empty.
  if (!options.headless) services.openAudio = [] { return kv::platform::OpenSdlAudio(); };

  // `app` is declared last, so it is destroyed before every service whose pointer it holds.
  kv::app::ClientApp app(services, options, kv::platform::ResolveHome(options.home));
  return app.Run();
}
