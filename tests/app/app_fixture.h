/*
 * Builds ClientApp instances for tests over a throwaway install directory. AppFixture creates a
 * unique home with an empty file for each data file, an empty fonts.mul and an optional kv.cfg,
 * and removes it on destruction. Every app it makes shares its manual clock, headless display
 * settings and RecordingMessageBoxes, so tests can read back each box shown. CountingSystem
 * tallies the ticks it sees.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "data/data_files_table.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/message_box.h"

namespace kv::app::testing {

struct RecordedBox {
  std::string text, title;
};

class RecordingMessageBoxes : public platform::MessageBoxes {
 public:
  void Show(std::string_view text, std::string_view title, platform::MessageIcon) override {
    boxes.push_back({std::string(text), std::string(title)});
  }
  std::vector<RecordedBox> boxes;
};

// Counts the ticks that updated it and those that also drew.
class CountingSystem : public TickSystem {
 public:
  void Update(TickContext& tick) override {
    ++updates;
    if (!tick.skipDraw) ++redraws;
  }
  int updates = 0;
  int redraws = 0;
};

// A temporary install directory with a headless display and a manual clock.
struct AppFixture {
  // The name joins the process id and a per-process counter, so concurrent test processes and
  // several fixtures in one test each get their own directory.
  explicit AppFixture(std::string cfg = "") {
    home = std::filesystem::temp_directory_path() /
           ("kv-app-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::create_directories(home);
    if (!cfg.empty()) WriteFile("kv.cfg", cfg);
    // Empty data files are a valid (if empty) install.
    for (const auto& file : data::kDataFiles) WriteFile(std::string(file.name), "");
    WriteFile("fonts.mul", "");
  }
  ~AppFixture() { std::filesystem::remove_all(home); }

  void WriteFile(const std::string& name, const std::string& bytes) {
    FILE* f = std::fopen((home / name).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }

  // The display is made only when the app asks for it, from desktop as it is then, so a test may
  // change desktop after building the fixture.
  std::unique_ptr<ClientApp> MakeApp(CommandLine line = {}) {
    PlatformServices services;
    services.clock = &clock;
    services.messageBoxes = &boxes;
    services.network = network.get();
    services.makeDisplay = [this] {
      return platform::MakeHeadlessDisplay(platform::DisplayOptions{}, desktop);
    };
    return std::make_unique<ClientApp>(services, line,
                                       platform::HomeDirectory{home.string() + "/", true});
  }

  static int& counter() {
    static int n = 0;
    return n;
  }

  std::filesystem::path home;
  platform::DesktopInfo desktop;  // what the headless display reports
  platform::ManualClock clock{100'000, 1'700'000'000};
  RecordingMessageBoxes boxes;
  std::unique_ptr<platform::Network> network = platform::MakePosixNetwork();
};

}  // namespace kv::app::testing
