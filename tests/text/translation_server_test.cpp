/*
 * Tests how LanguageTranslationServer starts a helper program, connects to it over TCP without
 * blocking, and trades framed messages with it. Each message is a 4-byte big-endian length, a kind
 * byte and a payload. 'L' gives the user's language, 'T' asks for a translation under an id, and
 * 'R' returns one. Connect attempts repeat every kConnectRetryMs until kConnectGiveUpMs has
 * passed, and a bad frame or a closed connection also ends in GaveUp. A fake spawner, a scripted
 * network and socket, and a manual clock drive every test except the last. The last test uses real
 * loopback sockets.
 */
#include "text/translation_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

#include "platform/network_offline.h"
#include "text/iff_fixtures.h"

namespace kv::text {
namespace {

using namespace testing;
using ::testing::ElementsAre;

class RecordingSpawner final : public platform::ProcessSpawner {
 public:
  class Child final : public platform::ChildProcess {
   public:
    bool Running() override { return true; }
  };
  std::unique_ptr<platform::ChildProcess> Spawn(const std::string& program,
                                                const std::vector<std::string>& arguments,
                                                platform::SpawnError* error) override {
    // Records the program and the latest arguments, and reports the configured failure through the
    // out parameter. On a failure it returns no child.
    programs.push_back(program);
    this->arguments = arguments;
    *error = failure;
    if (failure != platform::SpawnError::None) return nullptr;
    return std::make_unique<Child>();
  }
  platform::SpawnError failure = platform::SpawnError::None;
  std::vector<std::string> programs;
  std::vector<std::string> arguments;
};

// A socket whose connect progress and received bytes the test scripts.
class ScriptedSocket final : public platform::TcpSocket {
 public:
  struct Script {
    // Pending by default, so an attempt stays under way until a test sets Connected or Failed.
    platform::ConnectProgress progress = platform::ConnectProgress::Pending;
    std::vector<uint8_t> sent;
    std::deque<uint8_t> toReceive;
    bool closed = false;
  };
  explicit ScriptedSocket(Script& script) : script_(script) {}
  bool Valid() const override { return true; }
  void Close() override {}
  void SetBlocking(bool) override {}
  platform::PollResult Poll(bool) override {
    // Only the second field changes: it follows whether scripted bytes are waiting.
    return {false, !script_.toReceive.empty(), true, false};
  }
  platform::ConnectProgress CheckConnect(std::string*) override { return script_.progress; }
  long Send(std::span<const uint8_t> bytes) override {
    script_.sent.insert(script_.sent.end(), bytes.begin(), bytes.end());
    return long(bytes.size());
  }
  long Receive(std::span<uint8_t> into) override {
    // With nothing waiting, Receive returns 0 until the script is marked closed, and kClosed after
    // that.
    if (script_.toReceive.empty()) return script_.closed ? platform::kClosed : 0;
    size_t n = 0;
    for (; n < into.size() && !script_.toReceive.empty(); ++n) {
      into[n] = script_.toReceive.front();
      script_.toReceive.pop_front();
    }
    return long(n);
  }
  bool SendAll(std::span<const uint8_t>) override { return true; }
  uint32_t PeerAddress() const override { return 0x7F000001; }

 private:
  Script& script_;
};

class ScriptedNetwork final : public platform::OfflineNetwork {
 public:
  std::unique_ptr<platform::TcpSocket> StartConnect(uint32_t address, uint16_t port,
                                                    std::string*) override {
    attempts.push_back({address, port});
    // Every call is recorded as an attempt, even when nobody listens and no socket is returned.
    if (!listening) return nullptr;
    // Every socket shares the network's script, so changes a test makes later reach the live
    // socket.
    return std::make_unique<ScriptedSocket>(script);
  }
  bool listening = false;
  ScriptedSocket::Script script;
  std::vector<std::pair<uint32_t, uint16_t>> attempts;
};

ByteVector Message(char kind, std::string_view payload) {
  ByteVector out;
  // The length counts the kind byte plus the payload. Message('L', "ENU") is 00 00 00 04 followed
  // by 'L', 'E', 'N', 'U'.
  AppendBE32(out, uint32_t(1 + payload.size()));
  out.push_back(uint8_t(kind));
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

std::string WithId(uint32_t id, std::string_view rest) {
  // Puts the request id in front of the rest as four big-endian bytes.
  std::string out = {char(id >> 24), char(id >> 16), char(id >> 8), char(id)};
  return out.append(rest);
}

class TranslationServerTest : public ::testing::Test {
 protected:
  TranslationServerTest() { settings.installDir = "/games/kv/"; }

  // The server is built on first use, so a test can change the settings or the spawner first.
  // Resetting server makes the next call build a fresh one.
  LanguageTranslationServer& Server() {
    if (!server) {
      server =
          std::make_unique<LanguageTranslationServer>(settings, network, spawner, clock, errors);
    }
    return *server;
  }

  TranslationServerSettings settings{true, 0x7F000001, 28888, ""};
  ScriptedNetwork network;
  RecordingSpawner spawner;
  platform::ManualClock clock{1000};
  RecordingErrors errors;
  std::unique_ptr<LanguageTranslationServer> server;
};

TEST_F(TranslationServerTest, StaysOffUnlessTheSettingIsOn) {
  settings.enabled = false;
  // When disabled, nothing is spawned, no connection is tried and Translate hands out no id.
  EXPECT_FALSE(Server().install());
  Server().Poll();
  EXPECT_TRUE(spawner.programs.empty());
  EXPECT_TRUE(network.attempts.empty());
  EXPECT_EQ(Server().Translate("DEU", "Hallo"), std::nullopt);
}

TEST_F(TranslationServerTest, StartsTheHelperWithItsPortAndTheInstallDirectory) {
  ASSERT_TRUE(Server().install());
  // The helper is found under the install directory. Its arguments pass the port and the install
  // directory.
  EXPECT_THAT(spawner.programs, ElementsAre("/games/kv/XlateSrv/XlateSrv"));
  EXPECT_THAT(spawner.arguments, ElementsAre("-p=28888", "-d=/games/kv/"));
  // install also starts the first connect attempt.
  ASSERT_EQ(network.attempts.size(), 1u);
  EXPECT_EQ(network.attempts[0], std::make_pair(0x7F000001u, uint16_t(28888)));
}

TEST_F(TranslationServerTest, ReportsWhyTheHelperCannotStart) {
  const std::pair<platform::SpawnError, const char*> cases[] = {
      {platform::SpawnError::NotFound, "File not found:\n /games/kv/XlateSrv/XlateSrv"},
      {platform::SpawnError::NotExecutable,
       "Specified file is not executable or has invalid executable-file format"},
      {platform::SpawnError::OutOfMemory, "Not enough memory is available to execute new process"},
      {platform::SpawnError::ArgumentsTooLong, "Argument list exceeds 1024 bytes"},
      {platform::SpawnError::Invalid, "mode argument is invalid"},
  };
  for (const auto& [failure, text] : cases) {
    spawner.failure = failure;
    errors.warnings.clear();
    // A fresh server for each failure, so each case gives exactly one warning under the same
    // title.
    server.reset();
    EXPECT_FALSE(Server().install());
    ASSERT_EQ(errors.warnings.size(), 1u);
    EXPECT_EQ(errors.warnings[0].text, text);
    EXPECT_EQ(errors.warnings[0].title, "LanguageTranslationServer::spawnTranslationServer:");
  }
  EXPECT_TRUE(network.attempts.empty());
  EXPECT_TRUE(errors.fatals.empty()) << "translation is optional";
}

TEST_F(TranslationServerTest, ALongInstallPathIsRefusedBeforeStarting) {
  // The -d argument alone is over 1100 bytes, so install refuses before spawning, with the
  // spawner's own ArgumentsTooLong text.
  settings.installDir = "/" + std::string(1100, 'k') + "/";
  EXPECT_FALSE(Server().install());
  EXPECT_TRUE(spawner.programs.empty());
  ASSERT_EQ(errors.warnings.size(), 1u);
  EXPECT_EQ(errors.warnings[0].text, "Argument list exceeds 1024 bytes");
}

TEST_F(TranslationServerTest, WithoutAListenerItRetriesThenGivesUpQuietly) {
  ASSERT_TRUE(Server().install());
  // In 100 ms steps, the state stays Connecting below kConnectGiveUpMs, and Translate gives
  // nothing until connected.
  for (uint32_t elapsed = 0; elapsed < kConnectGiveUpMs; elapsed += 100) {
    Server().Poll();
    EXPECT_EQ(Server().state(), LanguageTranslationServer::State::Connecting);
    EXPECT_EQ(Server().Translate("DEU", "Hallo"), std::nullopt);
    clock.Advance(100);
  }
  Server().Poll();
  EXPECT_EQ(Server().state(), LanguageTranslationServer::State::GaveUp);
  // One attempt per kConnectRetryMs over the give-up window. After GaveUp, no new attempts are
  // made even a minute later, and no warning is given.
  EXPECT_EQ(network.attempts.size(), size_t(kConnectGiveUpMs / kConnectRetryMs));
  const size_t attempts = network.attempts.size();
  clock.Advance(60000);
  Server().Poll();
  EXPECT_EQ(network.attempts.size(), attempts);
  EXPECT_TRUE(errors.warnings.empty());
}

TEST_F(TranslationServerTest, AConnectThatNeverEndsIsGivenUpAtTheBound) {
  network.listening = true;  // the attempt stays pending: a peer that never answers
  ASSERT_TRUE(Server().install());
  // The clock has not moved since install, so the bound is measured from install, and it is
  // reached exactly at kConnectGiveUpMs.
  clock.Advance(kConnectGiveUpMs - 1);
  Server().Poll();
  EXPECT_EQ(Server().state(), LanguageTranslationServer::State::Connecting);
  EXPECT_EQ(network.attempts.size(), 1u) << "no new attempt while one is under way";
  clock.Advance(1);
  Server().Poll();
  EXPECT_EQ(Server().state(), LanguageTranslationServer::State::GaveUp);
}

TEST_F(TranslationServerTest, AFailedAttemptIsRetried) {
  network.listening = true;
  // A failed attempt is replaced only after kConnectRetryMs. Once the script reports Connected,
  // the next Poll connects.
  network.script.progress = platform::ConnectProgress::Failed;
  ASSERT_TRUE(Server().install());
  Server().Poll();
  clock.Advance(kConnectRetryMs);
  Server().Poll();
  EXPECT_EQ(network.attempts.size(), 2u);
  network.script.progress = platform::ConnectProgress::Connected;
  Server().Poll();
  EXPECT_EQ(Server().state(), LanguageTranslationServer::State::Connected);
}

TEST_F(TranslationServerTest, ConnectsWhenTheAttemptSucceeds) {
  network.listening = true;
  ASSERT_TRUE(Server().install());
  // A language set while still connecting is sent as the first message once the connection is
  // made.
  Server().setUserLanguageCodeString("ENU");
  Server().Poll();
  EXPECT_EQ(Server().state(), LanguageTranslationServer::State::Connecting);
  network.script.progress = platform::ConnectProgress::Connected;
  Server().Poll();
  EXPECT_EQ(Server().state(), LanguageTranslationServer::State::Connected);
  EXPECT_EQ(network.script.sent, Message('L', "ENU"));
}

TEST_F(TranslationServerTest, SendsTextsAndHandsBackTranslations) {
  network.listening = true;
  network.script.progress = platform::ConnectProgress::Connected;
  ASSERT_TRUE(Server().install());
  Server().Poll();
  Server().setUserLanguageCodeString("ENU");
  // "enu" matches the user's ENU regardless of case, so no request is made.
  EXPECT_EQ(Server().Translate("enu", "Hello"), std::nullopt) << "already in the user's language";
  const auto id = Server().Translate("DEU", "Guten Tag");
  ASSERT_TRUE(id);
  Server().Poll();
  // The 'T' payload is the id, the source code, a zero byte and the text. The explicit length 13
  // keeps the embedded zero.
  EXPECT_EQ(
      network.script.sent,
      Cat({Message('L', "ENU"), Message('T', WithId(*id, std::string("DEU\0Guten Tag", 13)))}));

  // The reply arrives in two pieces, after a message of a kind the client does not know.
  const ByteVector reply = Cat({Message('X', "?"), Message('R', WithId(*id, "Good day"))});
  // The unknown 'X' message takes 6 bytes, and 3 bytes of the 'R' header follow it. The 'X'
  // message is skipped without turning translation off, and the partial 'R' waits for the rest.
  network.script.toReceive.assign(reply.begin(), reply.begin() + 9);
  Server().Poll();
  EXPECT_TRUE(Server().TakeTranslations().empty());
  network.script.toReceive.assign(reply.begin() + 9, reply.end());
  Server().Poll();
  const std::vector<Translation> done = Server().TakeTranslations();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].id, *id);
  EXPECT_EQ(done[0].text, "Good day");
  // TakeTranslations empties the list it returns.
  EXPECT_TRUE(Server().TakeTranslations().empty());
}

TEST_F(TranslationServerTest, ABrokenOrClosedConnectionTurnsTranslationOff) {
  // A length of 0x00100001, a length of zero (not even a kind byte) and a closed connection each
  // end in GaveUp.
  const ByteVector oversize = {0x00, 0x10, 0x00, 0x01};
  const ByteVector empty = {0, 0, 0, 0};
  for (const ByteVector& bad : {oversize, empty, ByteVector{}}) {
    // A fresh script and server for each case, connected on the first Poll before the bad bytes
    // arrive.
    network.script = {};
    network.script.progress = platform::ConnectProgress::Connected;
    network.script.closed = bad.empty();
    network.listening = true;
    server.reset();
    ASSERT_TRUE(Server().install());
    Server().Poll();
    network.script.toReceive.assign(bad.begin(), bad.end());
    Server().Poll();
    EXPECT_EQ(Server().state(), LanguageTranslationServer::State::GaveUp);
    EXPECT_EQ(Server().Translate("DEU", "Hallo"), std::nullopt);
  }
}

// Through the machine's own sockets: a port nobody listens on never holds Poll up, and a
// listener is reached without a blocking connect.
TEST_F(TranslationServerTest, RealSocketsConnectWithoutWaiting) {
  auto posix = platform::MakePosixNetwork();
  std::string error;
  // Port 0 lets the system choose a free port, which the settings then take.
  auto listener = posix->Listen(0x7F000001, 0, &error);
  ASSERT_NE(listener, nullptr) << error;
  settings.port = listener->Port();
  LanguageTranslationServer reached(settings, *posix, spawner, clock, errors);
  ASSERT_TRUE(reached.install());
  platform::TcpListener* listeners[] = {listener.get()};
  // The listener becomes ready within 5 seconds before any Poll, so install started the connect
  // without waiting for it.
  platform::WaitReadable({}, listeners, 5000);
  auto accepted = listener->Accept();
  ASSERT_NE(accepted, nullptr);
  reached.Poll();
  EXPECT_EQ(reached.state(), LanguageTranslationServer::State::Connected);

  // Closing the listener makes the next connect fail. The loop polls at most 10 times, advancing
  // the clock by a fifth of the give-up time each time, which is enough to reach GaveUp.
  listener.reset();  // nobody listens on that port now
  LanguageTranslationServer refused(settings, *posix, spawner, clock, errors);
  ASSERT_TRUE(refused.install());
  for (int i = 0; i < 10 && refused.state() == LanguageTranslationServer::State::Connecting; ++i) {
    refused.Poll();
    clock.Advance(kConnectGiveUpMs / 5);
  }
  EXPECT_EQ(refused.state(), LanguageTranslationServer::State::GaveUp);
}

}  // namespace
}  // namespace kv::text
