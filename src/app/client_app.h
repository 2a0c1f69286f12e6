#pragma once
// The application object: owns the long-lived managers, runs the start-up checks,
// the main loop, the game tick and the tear-down.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/audio_session.h"
#include "app/char_data.h"
#include "app/chat_session.h"
#include "app/client_macros.h"
#include "app/client_options.h"
#include "app/command_line.h"
#include "app/config_settings_writer.h"
#include "app/controller_login_actions.h"
#include "app/environment_session.h"
#include "app/frame_pacer.h"
#include "app/gump_echo.h"
#include "app/gump_session.h"
#include "app/item_hands_session.h"
#include "app/login_message_screens.h"
#include "app/macro_runner.h"
#include "app/play_session.h"
#include "app/radar_world_source.h"
#include "app/scripted_input.h"
#include "app/speech_session.h"
#include "app/speech_texts.h"
#include "app/tick_system.h"
#include "app/view_session.h"
#include "app/world_session.h"
#include "common/system_lines.h"
#include "config/config.h"
#include "data/file_manager.h"
#include "gumps/login_gump_screens.h"
#include "net/login/login_events.h"
#include "net/login/login_settings.h"
#include "net/login/network_session.h"
#include "net/login/random_source.h"
#include "net/login/system_line_screens.h"
#include "net/replay/replay_clock.h"
#include "net/replay/session_recorder.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/home.h"
#include "platform/instance_lock.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/socket.h"
#include "text/journal_file.h"
#include "text/language_manager.h"
#include "text/spam_meter.h"
#include "text/translation_server.h"
#include "world/events/event_bindings.h"
#include "world/events/session_events.h"
#include "world/game_clock.h"

namespace kv::app {

inline constexpr const char* kVersion = "1.25.35";
inline constexpr const char* kWindowTitle = "Kelvane Online";
// The journal lines kept for the journal window; older ones go.
inline constexpr size_t kSystemLinesKept = 256;

struct JournalEntry {
  std::string text;
  uint16_t hue = 0;
};

// The platform pieces main() chooses (SDL or headless) and hands to the app.
struct PlatformServices {
  platform::Clock* clock = nullptr;
  platform::MessageBoxes* messageBoxes = nullptr;
  platform::Network* network = nullptr;
  // Starts the translation helper; null: it is never started.
  platform::ProcessSpawner* processes = nullptr;
  // Opens the main window; headless when the command line asks for it.
  std::function<std::unique_ptr<platform::Display>()> makeDisplay;
  // Opens the sound card; null: effects are mixed without one and music is silent.
  std::function<platform::AudioOutput()> openAudio;
  // The recording a replay plays and the clock it plays on (the one above), which the
  // network above follows.
  const net::Recording* replay = nullptr;
  net::ReplayClock* replayClock = nullptr;
};

class ClientApp final : public SystemLineSink,
                        public JournalSink,
                        public gumps::JournalSource,
                        public data::DataReporter,
                        private text::TextErrors,
                        private net::login::LoginEvents,
                        private world::SessionEvents,
                        private PlayApp {
 public:
  // The construction steps: defaults, configuration, "chardata.mul", macros.
  ClientApp(PlatformServices services, CommandLine commandLine, platform::HomeDirectory home);
  ~ClientApp() override;
  ClientApp(const ClientApp&) = delete;
  ClientApp& operator=(const ClientApp&) = delete;

  // Start-up checks and steps, the main loop, tear-down; returns the exit code.
  int Run();
  // The start-up alone: an exit code when start-up must stop. Run begins with it; tests
  // start a client with it and look at the parts it built.
  std::optional<int> StartUp();

  // One game tick; skipDraw runs every update but the redraw.
  void Tick(bool skipDraw);
  // One pass of the main loop; false once the loop must end.
  bool LoopPass();

  void SetTitleStatus(std::optional<std::string_view> status) override;
  // A line for the journal alone (the client's own notices).
  void PrintSystemMessage(std::string_view text) override;
  // Every journal line: kept for the journal window, echoed with --echo-journal, and saved
  // to the journal file when the settings ask for it.
  void AddJournalLine(std::string_view text, uint16_t hue) override;
  // JournalSource: the journal window reads the kept lines.
  size_t JournalSize() const override { return journal_.size(); }
  gumps::JournalLineView JournalAt(size_t index) const override {
    return {journal_[index].text, journal_[index].hue};
  }
  uint64_t JournalRevision() const override { return journalCount_; }

  // Replaces the systems the tick updates, in order (tests).
  void SetTickSystems(std::vector<TickSystem*> systems) { tick_ = std::move(systems); }

  const config::Config& config() const { return config_; }
  config::Config& config() { return config_; }
  const world::GameClock& gameClock() const { return gameClock_; }
  const text::SpamMeter& spamMeter() const { return spamMeter_; }
  text::SpamMeter& spamMeter() { return spamMeter_; }
  const CharacterHues& characterHues() const { return characterHues_; }
  // What the window manager reports of each window opened or closed (--echo-gumps).
  GumpEcho& gumpEcho() { return gumpEcho_; }
  // The last kSystemLinesKept journal lines, oldest first.
  const std::deque<JournalEntry>& journal() const { return journal_; }
  // Counts every journal line ever added.
  uint64_t journalCount() const { return journalCount_; }
  SpeechTexts& texts() { return texts_; }
  const world::EventBindings& events() const { return events_; }
  FramePacer& pacer() { return pacer_; }
  platform::Display* display() { return display_.get(); }
  data::FileManager* files() { return files_.get(); }
  net::login::NetworkSession* network() { return network_.get(); }
  WorldSession* worldSession() { return world_.get(); }
  GumpSession* gumpSession() { return gumps_.get(); }
  SpeechSession* speechSession() { return speech_.get(); }
  ChatSession* chatSession() { return chat_.get(); }
  MacroRunner& macros() { return macros_; }
  ViewSession* viewSession() { return view_.get(); }
  AudioSession* audioSession() { return audio_.get(); }
  uint32_t frameInterval() const { return pacer_.interval(); }

 private:
  std::optional<int> CheckSingleInstance();
  std::optional<int> CheckColourDepth();
  void OpenMainWindow();
  std::optional<int> OpenDataFiles();
  // Data-file problems: a box without exit, or a box and the end of the client.
  void Warn(const data::DataError& error) override;
  void Stop(const data::DataError& error) override;
  void RunMainLoop();
  bool WaitForWork();
  void HandleWindowEvent(const platform::Event& event);
  void TearDown();
  // Stops, unbinds and destroys the parts in the reverse of their making.
  void ReleaseParts();
  void StartNetwork();
  void StartWorld();
  // The language codes and the user's language; sections are read when first used.
  void StartLanguages();
  void StartTranslationServer();
  // TextErrors: a bad language file is shown; a fatal one ends the client with status 1.
  void Warn(std::string_view text, std::string_view title) override;
  void Fatal(std::string_view text, std::string_view title) override;
  void StartGumps();
  void StartSpeech();
  void StartChat();
  void StartPlay();
  void StartAudio();
  // The login screens over the gumps; the main menu unless an automatic login started.
  void StartLoginScreens();
  void StartLogin();
  // Binds what exists to the world's events, in a fixed order, and builds the tick's
  // list; Unbind returns every slot to its null before the parts go (TearDown and the
  // destructor both call it).
  void BindEvents();
  void UnbindEvents();
  void BuildTick();
  // The application's own entries of the tick.
  void AdvanceGameClock(TickContext& tick);
  void DecaySpamMeter(TickContext& tick);
  void UpdateBarks(TickContext& tick);
  void RedrawView(TickContext& tick);
  void SendKeepAlive(TickContext& tick);
  void PollTranslationServer(TickContext& tick);
  // The window layout comes back on entering the world and is saved on leaving it.
  void FollowWorldEntry(TickContext& tick);
  static bool IsScreenshotKey(const platform::Event& event);  // F12, not repeated
  void SaveScreenshotKey();
  // LoginEvents (SetTitleStatus is public)
  // The login screens have nothing of their own to draw until the gumps exist.
  void Redraw() override {}
  void SaveScreenshot();
  bool RunTimeOver() const;
  // Recording and replaying a session (client_app_replay.cpp).
  void ReadConfiguration();
  std::optional<int> StartRecording();
  void BeginRecording();
  void RecordInput(const platform::Event& event);
  void ReleaseReplayedInput();
  // The player's own input while a replay plays: only a screenshot (and closing).
  void HandlePlayerEventInReplay(const platform::Event& event);
  bool ReplayOver() const;
  void EndRecording();
  // A game tick: recorded, or counted by the replay's clock.
  void CountTick(bool skipDraw);
  bool RunReplayedTicks();
  std::optional<int> LoadScript();
  void InjectScriptedInput();

  // SessionEvents: the window, message boxes, leaving, the login screens.
  void SetWindowTitle(std::string_view title) override;
  void ShowMessageBox(std::string_view text, std::string_view title) override;
  void ExitClient() override { quit_ = true; }
  void OpenWebPage(std::string_view) override {}
  void CloseWaitingGumps() override;
  void CloseLoginGumps() override;
  bool LoginGumpOpen() const override { return false; }
  void EnterWorldMode() override {}
  void ForgetPlayedCharacter() override {}
  // Answers both the world's session events and playing.
  bool InWorld() const override { return network_ && network_->InWorld(); }
  bool PlayerDead() const override;
  bool Privileged() const override { return false; }
  std::string_view CharacterName() const override;
  std::string_view ServerName() const override;
  // PlayApp: the switches of music, sound, the obscenity filter and footsteps come with
  // their subsystems.
  void CloseWindow() override { quit_ = true; }
  void ToggleMusic() override;
  void ToggleSound() override;
  void ToggleFootsteps() override;

  PlatformServices services_;
  CommandLine commandLine_;
  platform::HomeDirectory home_;
  config::Config config_;
  ConfigSettingsWriter settingsWriter_{config_};
  GumpEcho gumpEcho_;

  // Fields of the application object (the speech defaults come with the speech system).
  CharacterHues characterHues_;
  world::GameClock gameClock_;
  uint32_t lastTickBodyTime_ = 0;
  text::SpamMeter spamMeter_;
  FramePacer pacer_{50};

  std::unique_ptr<platform::InstanceLock> instanceLock_;
  std::unique_ptr<platform::Display> display_;
  std::unique_ptr<data::FileManager> files_;
  // Before every part bound to it, so it outlives them.
  world::EventBindings events_;
  SpeechTexts texts_{*this, config_.settings()};
  LoginMessageScreens loginScreens_{*this};
  net::login::ConfigLoginWriter loginWriter_{config_};
  std::unique_ptr<net::login::NetworkSession> network_;
  std::unique_ptr<WorldSession> world_;
  std::unique_ptr<ViewSession> view_;
  std::unique_ptr<EnvironmentSession> environment_;
  std::unique_ptr<text::LanguageManager> languages_;
  // With `TranslationServer` on: the helper that translates chat; never waited for.
  std::unique_ptr<text::LanguageTranslationServer> translation_;
  std::unique_ptr<GumpSession> gumps_;
  std::unique_ptr<ClientOptions> options_;
  std::unique_ptr<SpeechSession> speech_;
  std::unique_ptr<ChatSession> chat_;
  MacroRunner macros_;
  std::unique_ptr<ClientMacroActions> macroActions_;
  // The login screens as windows, with what they ask of the login controller.
  std::unique_ptr<ControllerLoginActions> loginActions_;
  std::unique_ptr<gumps::LoginGumpScreens> loginGumps_;
  std::unique_ptr<PlaySession> play_;
  std::unique_ptr<AudioSession> audio_;
  std::unique_ptr<ItemHandsSession> hands_;
  std::unique_ptr<RadarWorldSource> radar_;
  std::optional<int> exitCode_;
  std::vector<std::unique_ptr<TickSystem>> tickEntries_;
  std::vector<TickSystem*> tick_;
  std::deque<JournalEntry> journal_;
  uint64_t journalCount_ = 0;
  text::JournalFile journalFile_{home_.path};
  bool quit_ = false;
  uint32_t runStart_ = 0;
  std::unique_ptr<ScriptedInput> script_;
  // Seeded from the recording in a replay, so its randomness is the recorded one.
  net::login::SeededRandom random_;
  uint32_t seed_ = 0;
  std::vector<net::RecordedFile> recordedConfig_;
  std::unique_ptr<net::SessionRecorder> recorder_;
  size_t nextReplayedInput_ = 0;
  size_t nextReplayedTick_ = 0;
};

}  // namespace kv::app
