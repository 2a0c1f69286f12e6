// Recording a session (--record) and playing one back (--replay): the configuration,
// the seed, the player's input and the end of the run.
#include <cstdio>
#include <string>

#include "app/client_app.h"
#include "app/recorded_config.h"

namespace kv::app {

void ClientApp::ReadConfiguration() {
  if (services_.replay) {
    ReadRecordedConfig(config_, services_.replay->facts.config);
  } else {
    config_.ReadAll();
    // As read now: the client may write "kv.cfg" before the recording begins.
    if (commandLine_.record) recordedConfig_ = RecordConfigFiles(config_);
  }
}

// The file is made at start-up, so a path that cannot be written stops the client at once.
std::optional<int> ClientApp::StartRecording() {
  seed_ = services_.replay ? services_.replay->facts.seed : services_.clock->TickCount();
  random_.Seed(seed_);
  if (!commandLine_.record) return std::nullopt;
  std::string error;
  recorder_ = net::SessionRecorder::Create(*commandLine_.record, *services_.clock, &error);
  if (recorder_) return std::nullopt;
  std::fprintf(stderr, "kelvane: %s\n", error.c_str());
  return 2;
}

// Times count from the main loop's start: nothing arrives before it, and a replay's ticks
// then fall where the recorded ones did.
void ClientApp::BeginRecording() {
  if (!recorder_) return;
  net::StartFacts facts;
  facts.version = kVersion;
  facts.seed = seed_;
  facts.startTick = runStart_;
  facts.startWall = services_.clock->WallSeconds();
  facts.localAddress = services_.network->LocalAddress();
  facts.config = recordedConfig_;
  recorder_->Begin(facts);
}

void ClientApp::RecordInput(const platform::Event& event) {
  if (recorder_) recorder_->Input(event);
}

// A screenshot the player takes is told on stderr, not in the journal: the replay goes on
// showing what was recorded. Everything else plays the recording alone.
void ClientApp::HandlePlayerEventInReplay(const platform::Event& event) {
  if (!IsScreenshotKey(event) || !view_ || !display_) return;
  if (auto path = view_->SaveScreenshot(*display_, home_.path)) {
    std::fprintf(stderr, "kelvane: Screenshot saved to %s.\n", path->c_str());
  } else {
    std::fprintf(stderr, "kelvane: The screenshot could not be saved.\n");
  }
}

void ClientApp::ReleaseReplayedInput() {
  if (!services_.replay) return;
  const auto& inputs = services_.replay->inputs;
  while (nextReplayedInput_ < inputs.size() &&
         services_.replayClock->Due(inputs[nextReplayedInput_].atMs,
                                    inputs[nextReplayedInput_].ticksBefore)) {
    HandleWindowEvent(inputs[nextReplayedInput_++].event);
  }
}

// The replay ends once the clock has passed the last record and every recorded input and
// tick has run.
bool ClientApp::ReplayOver() const {
  if (!services_.replay) return false;
  return services_.replayClock->Elapsed() > services_.replay->endMs &&
         nextReplayedInput_ == services_.replay->inputs.size() &&
         nextReplayedTick_ == services_.replay->ticks.size();
}

void ClientApp::CountTick(bool skipDraw) {
  if (recorder_) recorder_->Tick(skipDraw);
  if (services_.replayClock) services_.replayClock->CountTick();
}

// A replay ticks where the recording did, not where the loop's own pacing would: a slow
// pass of the recorded run (a connect, a big burst of messages) delayed its tick.
bool ClientApp::RunReplayedTicks() {
  const auto& ticks = services_.replay->ticks;
  bool ran = false;
  while (nextReplayedTick_ < ticks.size() &&
         services_.replayClock->Due(ticks[nextReplayedTick_].atMs, uint32_t(nextReplayedTick_))) {
    Tick(ticks[nextReplayedTick_++].skipsDraw);
    ran = true;
  }
  return ran;
}

void ClientApp::EndRecording() {
  if (recorder_) recorder_->End();
}

}  // namespace kv::app
