#include "app/client_app.h"

#include <cstdio>
#include <cstdlib>

#include "app/install_pictures.h"
#include "app/skill_names.h"
#include "app/startup_texts.h"
#include "common/log.h"
#include "data/install_check.h"
#include "text/system_language.h"
#include "world/world_dump.h"

namespace kv::app {

using platform::MessageIcon;

// Where the weather's particles fall; one seed keeps runs alike.
constexpr uint64_t kWeatherSeed = 0x7EA7;

ClientApp::ClientApp(PlatformServices services, CommandLine commandLine,
                     platform::HomeDirectory home)
    : services_(std::move(services)),
      commandLine_(std::move(commandLine)),
      home_(std::move(home)),
      config_(home_.path),
      gumpEcho_(commandLine_.echoGumps ? stdout : nullptr) {
  // The clock, the spam meter and the keep-alive tick from the start; the rest join
  // the list once start-up has built them.
  BuildTick();
  spamMeter_.time = services_.clock->TickCount();
  if (!home_.exists) {
    // Without an install directory start-up goes on with the defaults.
    services_.messageBoxes->Show(texts::kNotInstalled, texts::kErrorTitle, MessageIcon::Error);
    return;
  }
  // A refused configuration file leaves the defaults; the player is told which file.
  config_.SetProblemReporter([this](std::string_view text) {
    services_.messageBoxes->Show(text, texts::kConfigTitle, MessageIcon::Error);
  });
  ReadConfiguration();
  characterHues_ = ReadCharacterHues(home_.path);
  macros_.LoadMacros(home_.path);
}

// A run that never reached TearDown releases its parts in the same order.
ClientApp::~ClientApp() { ReleaseParts(); }

int ClientApp::Run() {
  if (auto exitCode = StartUp()) return *exitCode;
  RunMainLoop();
  TearDown();
  return exitCode_.value_or(0);
}

std::optional<int> ClientApp::CheckSingleInstance() {
  bool held = false;
  instanceLock_ = platform::InstanceLock::Acquire(home_.path, texts::kClientLockName, &held);
  if (held) {
    services_.messageBoxes->Show(texts::kAnotherInstance, texts::kErrorTitle, MessageIcon::Error);
    return 1;
  }
  if (platform::InstanceLock::IsHeld(home_.path, texts::kPatcherLockName)) {
    services_.messageBoxes->Show(texts::kPatcherRunning, texts::kErrorTitle, MessageIcon::Error);
    return 1;
  }
  return std::nullopt;
}

std::optional<int> ClientApp::CheckColourDepth() {
  if (display_->Desktop().bitsPerPixel < 16) {
    services_.messageBoxes->Show(texts::kColourMode, texts::kColourModeTitle, MessageIcon::Error);
    return 1;
  }
  return std::nullopt;
}

void ClientApp::OpenMainWindow() {
  display_ = services_.makeDisplay();
  display_->SetTitle(kWindowTitle);
}

std::optional<int> ClientApp::StartUp() {
  if (auto exitCode = StartRecording()) return exitCode;
  if (auto exitCode = LoadScript()) return exitCode;
  if (auto exitCode = CheckSingleInstance()) return exitCode;
  // The display is opened early: the colour depth and screen width come from it.
  OpenMainWindow();
  if (auto exitCode = CheckColourDepth()) return exitCode;
  // Wait cursor, map tracker, obscenity and ignore lists: seams for their subsystems.
  if (display_->Desktop().width == 640) config_.settings().allowWindowResize = false;
  if (auto exitCode = OpenDataFiles()) return exitCode;
  // Cursor state, movement state: seams for their subsystems.
  // The intro film is not part of this client. Palette and art: seams.
  StartNetwork();
  StartWorld();
  // Sound takes its place once the world it listens from exists.
  StartAudio();
  view_ = std::make_unique<ViewSession>(*files_, home_.path, world_->world(), config_.settings());
  view_->ApplyTo(*display_);
  environment_ = std::make_unique<EnvironmentSession>(view_->renderer(), events_, kWeatherSeed);
  StartLanguages();
  if (exitCode_) return exitCode_;
  StartGumps();
  StartSpeech();
  StartChat();
  StartPlay();
  BindEvents();
  BuildTick();
  display_->Raise();
  // Menu check marks (obscenity filter, music, sound): seam for the window menu.
  PrintSystemMessage(std::string("KV Version ") + kVersion + ".");
  StartLogin();
  return std::nullopt;
}

void ClientApp::StartNetwork() {
  net::login::NetworkServices services{*services_.network,
                                       *services_.clock,
                                       loginScreens_,
                                       *this,
                                       net::login::LoginSettingsFrom(config_),
                                       loginWriter_};
  services.random = &random_;
  services.receiveObserver = recorder_.get();
  network_ = std::make_unique<net::login::NetworkSession>(std::move(services));
}

void ClientApp::StartWorld() {
  world_ = std::make_unique<WorldSession>(
      *files_, home_.path, *services_.clock, gameClock_, network_->state(), *this, events_,
      HandlerSettingsFrom(config_.settings(), &settingsWriter_));
  world_->Attach(network_->dispatcher(), network_->outbox());
}

void ClientApp::StartAudio() {
  platform::AudioOutput output;
  if (services_.openAudio && !commandLine_.audioOut) {
    output = services_.openAudio();
  } else {
    output.sound =
        platform::MakeHeadlessAudio(*services_.clock, commandLine_.audioOut.value_or(""));
  }
  audio_ = std::make_unique<AudioSession>(
      AudioSession::Services{*files_, *services_.clock, *services_.messageBoxes, config_.settings(),
                             world_->world(), home_.path},
      std::move(output));
}

void ClientApp::ToggleMusic() {
  if (audio_) audio_->ToggleMusic();
}

void ClientApp::ToggleSound() {
  if (audio_) audio_->ToggleSound();
}

void ClientApp::ToggleFootsteps() { config_.settings().footsteps = !config_.settings().footsteps; }

void ClientApp::StartLanguages() {
  languages_ = std::make_unique<text::LanguageManager>(home_.path, static_cast<TextErrors&>(*this));
  // Without "langcode.iff" the install has no language texts; the client goes on.
  if (languages_->loadLanguageCodes()) {
    const char* locale = std::getenv("LC_ALL");
    if (!locale || !*locale) locale = std::getenv("LC_MESSAGES");
    if (!locale || !*locale) locale = std::getenv("LANG");
    languages_->setUserLanguageCodeString(config_.settings().userLanguageCodeString,
                                          text::LanguageCodeFromLocale(locale ? locale : ""));
  }
  StartTranslationServer();
}

void ClientApp::StartTranslationServer() {
  const config::Settings& settings = config_.settings();
  if (!settings.translationServer || !services_.processes) return;
  translation_ = std::make_unique<text::LanguageTranslationServer>(
      text::TranslationServerSettings{true, settings.translationServerAddress,
                                      settings.translationServerPort, home_.path},
      *services_.network, *services_.processes, *services_.clock,
      static_cast<text::TextErrors&>(*this));
  // A helper that cannot start was reported; the client plays on without translation.
  if (!translation_->install()) return;
  translation_->setUserLanguageCodeString(std::string(languages_->sectionLanguageCode()));
}

void ClientApp::Warn(std::string_view text, std::string_view title) {
  services_.messageBoxes->Show(text, title, MessageIcon::Information);
}

void ClientApp::Fatal(std::string_view text, std::string_view title) {
  services_.messageBoxes->Show(text, title, MessageIcon::Error);
  exitCode_ = 1;
  quit_ = true;
}

void ClientApp::StartGumps() {
  GumpSession::Services services{
      *files_,   view_->hues(),      *services_.clock, *services_.messageBoxes, config_.settings(),
      gumpEcho_, network_->outbox(), home_.path};
  services.languages = languages_.get();
  services.echoMessages = commandLine_.headless;
  services.journal = this;
  gumps_ = std::make_unique<GumpSession>(std::move(services));
  gumps_->AttachTo(view_->renderer());
  options_ = std::make_unique<ClientOptions>(config_, languages_.get(), texts_.wordLists(), [this] {
    if (audio_) audio_->ApplySettings();
  });
  gumps_->manager().SetOptionsHost(options_.get());
  StartLoginScreens();
}

void ClientApp::StartLoginScreens() {
  loginActions_ = std::make_unique<ControllerLoginActions>(
      network_->controller(), network_->state(), config_, [this] { quit_ = true; });
  loginGumps_ = std::make_unique<gumps::LoginGumpScreens>(gumps_->manager(), *loginActions_);
  loginGumps_->SetSkillNames(ReadSkillNames(*files_));
  loginGumps_->SetPictureLoader([this](const std::string& name, int width, int height) {
    return ReadInstallPicture(home_.path, name, width, height, *services_.messageBoxes);
  });
  loginGumps_->SetMessageShower([this](std::string_view text) { gumps_->ShowMessage(text); });
  loginScreens_.SetGumps(gumps_.get(), loginGumps_.get());
}

void ClientApp::StartLogin() {
  // The screens stay away while an automatic login runs; a failure brings them.
  if (loginGumps_) loginGumps_->SetAutomatic(true);
  const bool automatic = network_->Start();
  if (!loginGumps_ || !loginGumps_->automatic()) return;
  loginGumps_->SetAutomatic(automatic);
  if (!automatic) loginGumps_->ShowMainMenu();
}

void ClientApp::StartSpeech() {
  speech_ = std::make_unique<SpeechSession>(SpeechSession::Services{
      config_.settings(), network_->outbox(), texts_, *world_, *gumps_, spamMeter_});
  texts_.Attach(*gumps_, world_->world(), view_->renderer(), network_->outbox());
  texts_.wordLists().LoadWordLists(home_.path);
  if (languages_) speech_->SetLanguage(languages_->sectionLanguageCode());
}

void ClientApp::StartChat() {
  ChatSession::Services services{config_.settings(), network_->outbox(), *gumps_};
  services.languages = languages_.get();
  services.translation = translation_.get();
  services.echo = commandLine_.echoJournal;
  chat_ = std::make_unique<ChatSession>(services);
  if (languages_) chat_->SetLanguage(languages_->sectionLanguageCode());
}

void ClientApp::StartPlay() {
  play_ = std::make_unique<PlaySession>(
      *display_, *services_.clock, config_.settings(), home_.path, *world_, *view_,
      network_->outbox(), static_cast<PlayApp&>(*this), &gumps_->input(), speech_.get(), &macros_);
  macroActions_ = std::make_unique<ClientMacroActions>(
      ClientMacroActions::Parts{*speech_, *play_, *gumps_, *world_, network_->outbox(), *display_,
                                [this] { return InWorld(); },
                                [this] {
                                  if (hands_) hands_->AskLogOut();
                                },
                                [this] {
                                  if (chat_) chat_->OpenChat();
                                }});
  macros_.SetActions(macroActions_.get());
  play_->Start();
}

std::optional<int> ClientApp::OpenDataFiles() {
  const config::Settings& settings = config_.settings();
  data::DataOptions options;
  options.installDir = home_.path;
  options.cdRomDataPath = settings.cdRomDataPath;
  options.cacheSize = settings.cacheSize;
  options.hdUsageMax = settings.hdUsage;
  options.useVerData = settings.useVerData;
  options.orderCacheOnStartup = settings.orderCacheOnStartup;
  files_ = std::make_unique<data::FileManager>(options, this);
  if (auto error = files_->OpenAll()) {
    services_.messageBoxes->Show(error->text, error->title, MessageIcon::Error);
    // The box names the file; this says where it was looked for and how to look elsewhere.
    std::fprintf(stderr,
                 "kelvane: the data files were looked for in '%s'; choose another directory "
                 "with --home DIR or the KELVANE_HOME environment variable\n",
                 home_.path.c_str());
    return 1;
  }
  files_->LoadPatches();
  // Damaged data otherwise shows only as missing pictures; the trace says so up front.
  if (log::Enabled(log::Category::Trace)) {
    data::InstallCheck check(options.installDir, options.cdRomDataPath);
    check.Run();
    log::Write(log::Category::Trace, "%s", check.Summary().c_str());
  }
  return std::nullopt;
}

void ClientApp::Warn(const data::DataError& error) {
  // Once the windows exist a warning is a message box on screen (and on stderr when
  // headless); before, the platform's.
  if (gumps_) {
    gumps_->ShowMessage(error.text, error.title);
  } else {
    services_.messageBoxes->Show(error.text, error.title, MessageIcon::Error);
  }
}

void ClientApp::Stop(const data::DataError& error) {
  services_.messageBoxes->Show(error.text, error.title, MessageIcon::Error);
  exitCode_ = 1;
  quit_ = true;
}

void ClientApp::SetTitleStatus(std::optional<std::string_view> status) {
  if (!display_) return;
  std::string title = kWindowTitle;
  if (status) title += std::string(" - ") + std::string(*status);
  display_->SetTitle(title);
}

void ClientApp::PrintSystemMessage(std::string_view text) { AddJournalLine(text, kSystemLineHue); }

void ClientApp::AddJournalLine(std::string_view text, uint16_t hue) {
  journal_.push_back(JournalEntry{std::string(text), hue});
  if (journal_.size() > kSystemLinesKept) journal_.pop_front();
  ++journalCount_;
  const config::Settings& settings = config_.settings();
  journalFile_.SaveJournalLine(
      text, {settings.saveJournal, settings.journalSaveFile, settings.journalSaveUnicode});
  if (commandLine_.echoJournal) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
}

void ClientApp::SaveScreenshot() {
  if (!commandLine_.screenshot || !display_) return;
  if (!platform::SaveSurfacePng(display_->Screen(), *commandLine_.screenshot)) {
    std::fprintf(stderr, "kelvane: could not write the screenshot '%s'\n",
                 commandLine_.screenshot->c_str());
  }
}

void ClientApp::TearDown() {
  // Language texts, the cursor timer, child windows, movement, login and connection
  // are released here in that order as they come to exist.
  SaveScreenshot();
  EndRecording();
  // The world as the player left it: closing the windows makes it forget what open
  // containers showed.
  if (commandLine_.dumpWorld && world_) {
    std::fputs(world::DumpWorld(world_->world()).c_str(), stdout);
  }
  if (gumps_) gumps_->LeaveWorld();
  ReleaseParts();
}

// Safe to call again: what is gone stays gone.
void ClientApp::ReleaseParts() {
  // The cursor timer stops before anything it draws on goes.
  if (play_) play_->Stop();
  UnbindEvents();
  tick_.clear();
  tickEntries_.clear();
  macros_.SetActions(nullptr);
  macroActions_.reset();
  play_.reset();
  chat_.reset();
  speech_.reset();
  texts_.Detach();
  audio_.reset();
  loginScreens_.SetGumps(nullptr);
  loginGumps_.reset();
  loginActions_.reset();
  if (gumps_) gumps_->manager().SetOptionsHost(nullptr);
  options_.reset();
  gumps_.reset();
  translation_.reset();
  languages_.reset();
  environment_.reset();
  view_.reset();
  if (world_ && network_) world_->Detach(network_->dispatcher());
  world_.reset();
  network_.reset();
  if (files_) files_->CloseAll();
  files_.reset();
  display_.reset();
  instanceLock_.reset();
}

}  // namespace kv::app
