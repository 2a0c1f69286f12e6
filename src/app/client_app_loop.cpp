// The main loop: the window's and the script's events, the ticks as they come due, and
// sleeping until the next thing to do.
#include <cstdio>

#include "app/client_app.h"

namespace kv::app {

void ClientApp::RunMainLoop() {
  if (audio_) audio_->PlayStartTune();
  runStart_ = services_.clock->TickCount();
  pacer_.Reset(runStart_);
  BeginRecording();
  while (LoopPass()) {
  }
}

bool ClientApp::RunTimeOver() const {
  if (!commandLine_.runForSeconds) return false;
  uint32_t elapsed = services_.clock->TickCount() - runStart_;
  return double(elapsed) >= *commandLine_.runForSeconds * 1000.0;
}

std::optional<int> ClientApp::LoadScript() {
  if (!commandLine_.inputScript) return std::nullopt;
  std::string error;
  auto script = LoadInputScript(*commandLine_.inputScript, &error);
  if (!script) {
    std::fprintf(stderr, "kelvane: %s\n", error.c_str());
    return 2;
  }
  script_ = std::make_unique<ScriptedInput>(*script);
  return std::nullopt;
}

void ClientApp::InjectScriptedInput() {
  if (!script_ || !display_ || !display_->Headless()) return;
  auto& headless = static_cast<platform::HeadlessDisplay&>(*display_);
  const bool inWorld = network_ && network_->InWorld();
  ScriptMoment moment{services_.clock->TickCount() - runStart_, inWorld,
                      [this](std::string_view kind) { return gumpEcho_.HasOpened(kind); },
                      [this](std::string_view kind) { return gumpEcho_.HasClosed(kind); }};
  script_->Release(moment, headless);
}

bool ClientApp::LoopPass() {
  InjectScriptedInput();
  ReleaseReplayedInput();
  platform::Event event;
  bool busy = false;
  while (display_ && display_->PollEvent(event)) {
    busy = true;
    if (event.type == platform::EventType::Quit) return false;
    if (services_.replay) {
      HandlePlayerEventInReplay(event);
    } else {
      HandleWindowEvent(event);
    }
  }
  if (quit_ || RunTimeOver() || ReplayOver()) return false;
  if (network_) network_->Poll();
  if (audio_) audio_->Refill();

  if (services_.replay) {
    busy = RunReplayedTicks() || busy;
  } else {
    uint32_t now = services_.clock->TickCount();
    FramePacer::Due due = pacer_.Check(now, config_.settings().frameSkipping);
    if (due.ticks == 2) Tick(due.firstSkipsDraw);
    if (due.ticks >= 1) {
      Tick(false);
      busy = true;
    }
  }
  if (!busy) return WaitForWork();
  return true;
}

// Between ticks the loop sleeps until the next one is due or, with a window, until an
// event comes: it wakes twenty times a second instead of a thousand. Server data waits
// at most until the next pass, within the tick it would have been handled in anyway.
bool ClientApp::WaitForWork() {
  // A replay's clock goes to its next recorded moment on any sleep.
  const uint32_t wait = services_.replay ? 1 : pacer_.UntilDue(services_.clock->TickCount());
  if (wait == 0) return true;
  // A replay's clock moves only when slept on.
  if (!display_ || display_->Headless() || services_.replay) {
    services_.clock->Sleep(wait);
    return true;
  }
  platform::Event event;
  if (!display_->WaitEvent(event, wait)) return true;
  if (event.type == platform::EventType::Quit) return false;
  HandleWindowEvent(event);
  return true;
}

void ClientApp::HandleWindowEvent(const platform::Event& event) {
  RecordInput(event);
  if (IsScreenshotKey(event)) {
    SaveScreenshotKey();
    return;
  }
  if (play_) play_->HandleEvent(event);
}

bool ClientApp::IsScreenshotKey(const platform::Event& event) {
  constexpr uint32_t kScreenshotKey = 0x7B;  // F12
  return event.type == platform::EventType::KeyDown && event.key == kScreenshotKey && !event.repeat;
}

void ClientApp::SaveScreenshotKey() {
  if (!view_ || !display_) return;
  if (auto path = view_->SaveScreenshot(*display_, home_.path)) {
    PrintSystemMessage("Screenshot saved to " + *path + ".");
  } else {
    PrintSystemMessage("The screenshot could not be saved.");
  }
}

void ClientApp::Tick(bool skipDraw) {
  CountTick(skipDraw);
  uint32_t tickNow = services_.clock->TickCount();
  if (tickNow - lastTickBodyTime_ < 76) return;
  lastTickBodyTime_ = tickNow;

  TickContext tick{tickNow, services_.clock->WallSeconds(), skipDraw};
  for (TickSystem* system : tick_) system->Update(tick);
}

}  // namespace kv::app
