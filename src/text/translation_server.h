#pragma once
// The optional translation helper: a separate program the client starts from the install
// ("XlateSrv/XlateSrv" with "-p=<port>" and "-d=<install dir>") and talks to over TCP.
// Nothing here ever waits: connecting runs from Poll(), once a tick, and is given up
// quietly after kConnectGiveUpMs, so a missing helper never delays the client.
//
// Protocol: messages of a u32 big-endian payload length and the payload, whose first
// byte is the kind. Client to helper: 'L' language code (the user's language, UTF-8);
// 'T' u32 big-endian request id, source language code, NUL, text (UTF-8). Helper to
// client: 'R' u32 big-endian request id, translated text (UTF-8).
//
//   LanguageTranslationServer server(settings, network, spawner, clock, errors);
//   server.install();                       // at start-up, when TranslationServer is on
//   server.setUserLanguageCodeString("ENU");
//   server.Poll();                          // every tick
//   if (auto id = server.Translate("DEU", line)) ... else show the line at once
//   for (Translation& t : server.TakeTranslations()) ...
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/process.h"
#include "platform/socket.h"
#include "text/text_errors.h"

namespace kv::text {

struct TranslationServerSettings {
  bool enabled = false;           // TranslationServer
  uint32_t address = 0x7F000001;  // TranslationServerIPAddress, host order
  uint16_t port = 28888;
  std::string installDir;
};

struct Translation {
  uint32_t id;
  std::string text;  // UTF-8
};

// Connect attempts repeat every kConnectRetryMs until this long after install().
inline constexpr uint32_t kConnectGiveUpMs = 15000;
inline constexpr uint32_t kConnectRetryMs = 500;
// Longer messages from the helper end the connection.
inline constexpr size_t kMaxTranslationMessage = 64 * 1024;

class LanguageTranslationServer {
 public:
  enum class State { Off, Connecting, Connected, GaveUp };

  // All references must outlive the object.
  LanguageTranslationServer(TranslationServerSettings settings, platform::Network& network,
                            platform::ProcessSpawner& spawner, const platform::Clock& clock,
                            TextErrors& errors);
  ~LanguageTranslationServer();

  // Starts the helper and the first connect attempt when the setting is on. False when
  // it is off or the helper cannot start (reported as a warning titled
  // "LanguageTranslationServer::spawnTranslationServer:").
  bool install();
  // The language translations are wanted in; sent now or once connected.
  void setUserLanguageCodeString(std::string code);

  // Hands `text` in language `fromLanguage` over for translation: the request's id, or
  // nothing when the helper is not connected or the text is already in the user's
  // language (the caller then shows the text as it is).
  std::optional<uint32_t> Translate(std::string_view fromLanguage, std::string_view text);
  // Advances the connection: connects, sends what is queued, receives translations.
  void Poll();
  // The translations that have come back since the last call.
  std::vector<Translation> TakeTranslations();

  State state() const { return state_; }

 private:
  bool Spawn();
  void StartAttempt();
  void PollConnecting();
  void PollConnected();
  void Queue(char kind, std::string_view payload);
  bool Flush();
  bool Receive();
  void Drop(const char* why);

  TranslationServerSettings settings_;
  platform::Network& network_;
  platform::ProcessSpawner& spawner_;
  const platform::Clock& clock_;
  TextErrors& errors_;
  std::unique_ptr<platform::ChildProcess> helper_;
  std::unique_ptr<platform::TcpSocket> socket_;
  State state_ = State::Off;
  uint32_t installedAt_ = 0;
  uint32_t attemptAt_ = 0;
  std::string userCode_;
  uint32_t nextId_ = 1;
  std::vector<uint8_t> outgoing_;
  std::vector<uint8_t> incoming_;
  std::vector<Translation> done_;
};

}  // namespace kv::text
