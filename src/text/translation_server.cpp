/*
 * Runs the optional translation helper. install spawns the program and starts a connect, and Poll
 * then moves the state from Connecting to Connected or GaveUp. Queue frames requests into
 * outgoing_ and Flush writes them. Receive gathers bytes into incoming_, splits them into frames
 * and collects 'R' replies in done_ until TakeTranslations hands them out. Nothing leaves GaveUp,
 * since install needs the Off state. Spawn failures go to TextErrors as warnings, while connection
 * trouble is only logged.
 */
#include "text/translation_server.h"

#include <utility>

#include "common/bytes.h"
#include "common/log.h"
#include "platform/files.h"
#include "text/language_codes.h"

namespace kv::text {
namespace {

constexpr const char* kSpawnTitle = "LanguageTranslationServer::spawnTranslationServer:";
constexpr size_t kMaxArgumentBytes = 1024;
// Requests stop being taken while this much waits unsent.
constexpr size_t kMaxOutgoing = 1 << 20;
constexpr size_t kLengthBytes = 4;

std::string SpawnFailureText(platform::SpawnError error, const std::string& program) {
  switch (error) {
    case platform::SpawnError::NotFound:
      return "File not found:\n " + program;
    case platform::SpawnError::ArgumentsTooLong:
      return "Argument list exceeds 1024 bytes";
    case platform::SpawnError::NotExecutable:
      return "Specified file is not executable or has invalid executable-file format";
    case platform::SpawnError::OutOfMemory:
      return "Not enough memory is available to execute new process";
    default:
      return "mode argument is invalid";
  }
}

void AppendBE32(std::vector<uint8_t>& out, uint32_t value) {
  uint8_t bytes[4];
  StoreBE32(bytes, value);
  out.insert(out.end(), bytes, bytes + 4);
}

}  // namespace

LanguageTranslationServer::LanguageTranslationServer(TranslationServerSettings settings,
                                                     platform::Network& network,
                                                     platform::ProcessSpawner& spawner,
                                                     const platform::Clock& clock,
                                                     TextErrors& errors)
    : settings_(std::move(settings)),
      network_(network),
      spawner_(spawner),
      clock_(clock),
      errors_(errors) {}

LanguageTranslationServer::~LanguageTranslationServer() = default;

bool LanguageTranslationServer::install() {
  // Only a call made in the Off state can succeed; a failed spawn leaves the state Off.
  if (!settings_.enabled || state_ != State::Off || !Spawn()) return false;
  state_ = State::Connecting;
  installedAt_ = clock_.TickCount();
  StartAttempt();
  return true;
}

bool LanguageTranslationServer::Spawn() {
  const std::string program =
      platform::JoinPath(platform::JoinPath(settings_.installDir, "XlateSrv"), "XlateSrv");
  const std::vector<std::string> arguments = {"-p=" + std::to_string(settings_.port),
                                              "-d=" + settings_.installDir};
  // Counts each string plus one terminator byte, the program included, against the 1024-byte
  // limit.
  size_t argumentBytes = program.size() + 1;
  for (const std::string& argument : arguments) argumentBytes += argument.size() + 1;
  // Preset so that skipping the spawn because of length reports ArgumentsTooLong.
  platform::SpawnError error = platform::SpawnError::ArgumentsTooLong;
  if (argumentBytes <= kMaxArgumentBytes) helper_ = spawner_.Spawn(program, arguments, &error);
  if (!helper_) errors_.Warn(SpawnFailureText(error, program), kSpawnTitle);
  return helper_ != nullptr;
}

void LanguageTranslationServer::setUserLanguageCodeString(std::string code) {
  userCode_ = std::move(code);
  // While not connected, the code is only stored; PollConnecting sends it once the connection is
  // made.
  if (state_ == State::Connected) Queue('L', userCode_);
}

std::optional<uint32_t> LanguageTranslationServer::Translate(std::string_view fromLanguage,
                                                             std::string_view text) {
  // Requests are refused rather than queued while more than a megabyte is waiting unsent.
  if (state_ != State::Connected || outgoing_.size() > kMaxOutgoing) return std::nullopt;
  if (SameLanguageCode(fromLanguage, userCode_)) return std::nullopt;
  const uint32_t id = nextId_++;
  // The payload is a 4-byte big-endian id, the source code, a NUL and the text: id 1, "DEU" and
  // "Hi" give 00 00 00 01 'D' 'E' 'U' 00 'H' 'i'.
  std::string payload(4, '\0');
  StoreBE32(reinterpret_cast<uint8_t*>(payload.data()), id);
  payload.append(fromLanguage).append(1, '\0').append(text);
  Queue('T', payload);
  return id;
}

void LanguageTranslationServer::Poll() {
  if (state_ == State::Connecting) PollConnecting();
  // Not an else, so a connection completed in PollConnecting flushes the queued language code
  // within the same Poll.
  if (state_ == State::Connected) PollConnected();
}

std::vector<Translation> LanguageTranslationServer::TakeTranslations() {
  // Leaves done_ empty, so each translation is handed out once.
  return std::exchange(done_, {});
}

void LanguageTranslationServer::StartAttempt() {
  attemptAt_ = clock_.TickCount();
  std::string error;
  socket_ = network_.StartConnect(settings_.address, settings_.port, &error);
  if (!socket_) log::Write(log::Category::Net, "translation server: %s\n", error.c_str());
}

void LanguageTranslationServer::PollConnecting() {
  if (socket_) {
    std::string error;
    switch (socket_->CheckConnect(&error)) {
      case platform::ConnectProgress::Pending:
        break;
      case platform::ConnectProgress::Connected:
        socket_->SetBlocking(false);
        state_ = State::Connected;
        if (!userCode_.empty()) Queue('L', userCode_);
        return;
      case platform::ConnectProgress::Failed:
        log::Write(log::Category::Net, "translation server: %s\n", error.c_str());
        // Dropping the socket lets the retry branch below start a new attempt after
        // kConnectRetryMs.
        socket_.reset();
        break;
    }
  }
  const uint32_t now = clock_.TickCount();
  // The give-up deadline counts from install, not from the last attempt, and it also ends a
  // connect that is still pending. Unsigned subtraction keeps the difference right across a tick
  // wraparound.
  if (now - installedAt_ >= kConnectGiveUpMs) {
    Drop("no answer; translation stays off");
  } else if (!socket_ && now - attemptAt_ >= kConnectRetryMs) {
    StartAttempt();
  }
}

void LanguageTranslationServer::PollConnected() {
  if (!Flush() || !Receive()) Drop("connection lost; translation stays off");
}

void LanguageTranslationServer::Queue(char kind, std::string_view payload) {
  // The length counts the kind byte plus the payload: 'L' with "ENU" becomes 00 00 00 04 'L' 'E'
  // 'N' 'U'.
  AppendBE32(outgoing_, uint32_t(1 + payload.size()));
  outgoing_.push_back(uint8_t(kind));
  outgoing_.insert(outgoing_.end(), payload.begin(), payload.end());
}

bool LanguageTranslationServer::Flush() {
  while (!outgoing_.empty()) {
    const long sent = socket_->Send(outgoing_);
    if (sent < 0) return false;
    // A return of 0 stops sending for this Poll; whatever is left stays in outgoing_.
    if (sent == 0) break;
    // Only the bytes written are removed, so a partly sent frame continues from where it stopped.
    outgoing_.erase(outgoing_.begin(), outgoing_.begin() + sent);
  }
  return true;
}

bool LanguageTranslationServer::Receive() {
  uint8_t buffer[4096];
  for (;;) {
    // Reads until the socket returns 0; a negative return makes PollConnected drop the connection.
    const long got = socket_->Receive(buffer);
    if (got < 0) return false;
    if (got == 0) break;
    incoming_.insert(incoming_.end(), buffer, buffer + got);
  }
  while (incoming_.size() >= kLengthBytes) {
    const size_t length = LoadBE32(incoming_.data());
    // A zero length or one above kMaxTranslationMessage ends the connection.
    if (length == 0 || length > kMaxTranslationMessage) return false;
    // An incomplete frame waits in incoming_ for more bytes.
    if (incoming_.size() - kLengthBytes < length) break;
    const uint8_t* payload = incoming_.data() + kLengthBytes;
    // An 'R' needs the kind byte and 4 id bytes, and the rest is text; frames of other kinds are
    // consumed and ignored.
    if (payload[0] == 'R' && length >= 5) {
      done_.push_back({LoadBE32(payload + 1),
                       std::string(reinterpret_cast<const char*>(payload + 5), length - 5)});
    }
    incoming_.erase(incoming_.begin(), incoming_.begin() + long(kLengthBytes + length));
  }
  return true;
}

void LanguageTranslationServer::Drop(const char* why) {
  log::Write(log::Category::Net, "translation server: %s\n", why);
  socket_.reset();
  outgoing_.clear();
  incoming_.clear();
  // Both buffers are cleared so no stale frame survives, and GaveUp is final.
  state_ = State::GaveUp;
}

}  // namespace kv::text
