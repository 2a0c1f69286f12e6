/*
 * Provides the shared harness for the login tests. ScriptedNetwork records every Connect and gives
 * each accepted connection a fresh FakeTcpState. ScriptedRandom feeds queued numbers, and
 * RecordingScreens and RecordingEvents capture what the session shows. LoginFixture owns all of
 * these plus a temporary config directory, and builds the NetworkSession lazily in Session(), so
 * tests set the config, account and listeners before the first Session, Controller or State call.
 * Server messages are built with MessageWriter and delivered by Receive, which polls once. The
 * client's output is read back by Sent, which polls to flush and then frames the bytes with
 * ReadClientStream.
 */
#pragma once
// The network session over a scripted network: login and game servers that accept or
// refuse by address, a fixed random source, recorded screens and titles, and helpers
// that build server messages and read back what the client sent.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/bytes.h"
#include "config/config.h"
#include "net/cipher.h"
#include "net/encoder.h"
#include "net/login/network_session.h"
#include "net/message_table.h"
#include "net/net_fakes.h"
#include "platform/files.h"
#include "platform/temp_dir.h"

namespace kv::net::login::testing {

using net::testing::ByteVector;
using net::testing::FakeTcpState;
using Endpoint = std::pair<uint32_t, uint16_t>;

// Servers listen on chosen endpoints; every accepted connection gets a fresh socket.
class ScriptedNetwork final : public platform::OfflineNetwork {
 public:
  // A fixed local address lets a test send it back as a relay target, and the relay test expects
  // the client's stream seed to equal it.
  ScriptedNetwork() { localAddress = 0x0A000002; }
  using platform::OfflineNetwork::Listen;  // the socket listener stays callable beside this one
  // insert leaves an existing endpoint's socket list untouched, so a repeated Listen keeps earlier
  // sockets, while Listen after StopListening starts an empty list.
  void Listen(uint32_t address, uint16_t port) { listening_.insert({{address, port}, {}}); }
  // Erasing drops the fixture's record of that endpoint's sockets; sockets already handed out stay
  // alive through their own shared_ptr.
  void StopListening(uint32_t address, uint16_t port) { listening_.erase({address, port}); }
  // The socket of the latest connection to an endpoint.
  std::shared_ptr<FakeTcpState> Last(uint32_t address, uint16_t port) {
    // at throws std::out_of_range for an endpoint that is not listening, so Last is only usable
    // while it listens; a listening endpoint with no connections yet gives nullptr.
    auto& sockets = listening_.at({address, port});
    return sockets.empty() ? nullptr : sockets.back();
  }

  std::unique_ptr<platform::TcpSocket> Connect(uint32_t address, uint16_t port,
                                               std::string* error) override {
    // Each attempt is recorded before the lookup, refused or not, which is how tests count retries
    // and reconnects.
    attempts.push_back({address, port});
    auto server = listening_.find({address, port});
    // A missing endpoint refuses: the error text is set when a pointer is given, and no socket is
    // returned.
    if (server == listening_.end()) {
      if (error) *error = "refused";
      return nullptr;
    }
    // The session owns the socket, but the fixture keeps the same state through Last, so a test
    // can push incoming bytes and read sent ones.
    server->second.push_back(std::make_shared<FakeTcpState>());
    return std::make_unique<net::testing::FakeTcpSocket>(server->second.back());
  }

  // One entry per Connect call in call order, including refused ones.
  std::vector<Endpoint> attempts;

 private:
  // The key's presence alone means listening; its vector holds accepted sockets in connection
  // order.
  std::map<Endpoint, std::vector<std::shared_ptr<FakeTcpState>>> listening_;
};

// Hands out the numbers it is given, each reduced below the bound; 0 once they run out.
class ScriptedRandom final : public RandomSource {
 public:
  // Seeding is ignored, so results depend only on the queued values.
  void Seed(uint32_t) override {}
  uint32_t Below(uint32_t bound) override {
    // A zero bound returns 0 without consuming a value, since the modulo below would divide by
    // zero; an empty queue also gives 0.
    if (bound == 0 || values.empty()) return 0;
    const uint32_t value = values.front();
    values.pop_front();
    // For example, the values {7} with bound 3 give 1; tests that want a particular pick queue
    // numbers already below the bound.
    return value % bound;
  }
  std::deque<uint32_t> values;
};

// Records screen calls instead of drawing them, and LoginScreenOpen always answers true, so tests
// assert on these fields.
class RecordingScreens final : public LoginScreens {
 public:
  void ShowStatus(std::string_view text) override { status = std::string(text); }
  void CloseStatus() override { status.reset(); }
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  void ShowConnectionLost() override { ++connectionLost; }
  bool LoginScreenOpen() const override { return true; }
  // Showing the server list counts as leaving the character screen, so CharacterListOpen turns
  // false.
  void ShowServerList(std::string_view, std::span<const ServerChoice> shown) override {
    serverChoices.assign(shown.begin(), shown.end());
    characterScreen = false;
  }
  void ShowCharacterList(std::span<const CharacterChoice> shown,
                         std::span<const StartingCity> shownCities) override {
    characters.assign(shown.begin(), shown.end());
    cities.assign(shownCities.begin(), shownCities.end());
    characterScreen = true;
  }
  // A refill replaces only the characters; the cities and the screen flag stay as they were, and
  // each call is counted.
  void RefillCharacterList(std::span<const CharacterChoice> shown) override {
    characters.assign(shown.begin(), shown.end());
    ++refills;
  }
  bool CharacterListOpen() const override { return characterScreen; }
  // Both this and CloseAll clear the character screen, but only this one is counted.
  void ReturnToStart() override {
    characterScreen = false;
    ++returnsToStart;
  }
  void CloseAll() override { characterScreen = false; }

  // The latest status text, or nothing after CloseStatus.
  std::optional<std::string> status;
  std::vector<std::string> messages;
  std::vector<ServerChoice> serverChoices;
  std::vector<CharacterChoice> characters;
  std::vector<StartingCity> cities;
  bool characterScreen = false;
  int connectionLost = 0;
  int refills = 0;
  int returnsToStart = 0;
};

class RecordingEvents final : public LoginEvents {
 public:
  // Each call appends, so titles keeps the whole history with nullopt for a cleared title; tests
  // read titles.back() for the current one.
  void SetTitleStatus(std::optional<std::string_view> title) override {
    titles.emplace_back(title ? std::optional<std::string>(std::string(*title)) : std::nullopt);
  }
  void Redraw() override { ++redraws; }

  std::vector<std::optional<std::string>> titles;
  int redraws = 0;
};

// What the client sent on one connection: the seed, then the deciphered messages.
struct ClientStream {
  // Set only when the stream was read as ciphered and held at least four bytes.
  std::optional<uint32_t> seed;
  std::vector<ByteVector> messages;
  // Indexing m[0] relies on every framed message being non-empty, which ReadClientStream ensures
  // by refusing length 0.
  std::vector<uint8_t> Ids() const {
    std::vector<uint8_t> ids;
    for (const ByteVector& m : messages) ids.push_back(m[0]);
    return ids;
  }
  // Returns the first message with that id, or nullptr; later messages with the same id are not
  // reachable through Find.
  const ByteVector* Find(uint8_t id) const {
    for (const ByteVector& m : messages) {
      if (m[0] == id) return &m;
    }
    return nullptr;
  }
};

// A ciphered stream is a 4-byte big-endian seed followed by bytes run through Cipher keyed by that
// seed; a plain stream is framed directly.
inline ClientStream ReadClientStream(const ByteVector& sent, bool ciphered) {
  ClientStream stream;
  ByteVector bytes = sent;
  if (ciphered) {
    EXPECT_GE(bytes.size(), 4u);
    // EXPECT_GE does not end the test, so this return keeps LoadBE32 from reading past a short
    // buffer.
    if (bytes.size() < 4) return stream;
    stream.seed = LoadBE32(bytes.data());
    bytes.erase(bytes.begin(), bytes.begin() + 4);
    // The whole remainder is deciphered with one keystream from the seed, so everything sent on
    // one connection must come from one cipher started at that seed.
    Cipher(*stream.seed).Apply(bytes);
  }
  size_t pos = 0;
  while (pos < bytes.size()) {
    const uint8_t id = bytes[pos];
    // Fixed ids take their table length. Variable ids read the 16-bit length at bytes 1 and 2,
    // which counts the whole message, so 3 header bytes plus 4 data bytes give 7. If fewer than 3
    // bytes remain, the length stays at the fixed value or 0.
    size_t length = FixedMessageLength(id).value_or(0);
    if (IsVariableMessage(id) && pos + 3 <= bytes.size()) length = LoadBE16(&bytes[pos + 1]);
    // A zero length (an id with no fixed length and no readable header) or one that runs past the
    // end adds a test failure and stops framing, keeping the messages read so far.
    if (length == 0 || pos + length > bytes.size()) {
      ADD_FAILURE() << "cannot frame client message " << int(id);
      break;
    }
    stream.messages.emplace_back(bytes.begin() + long(pos), bytes.begin() + long(pos + length));
    pos += length;
  }
  return stream;
}

// Server messages.
struct ServerInfo {
  // The fields mirror one server-list row as ServerListMessage writes it: 2-byte index, 32-byte
  // name, fullness, time zone, 4-byte address.
  uint16_t index = 0;
  std::string name;
  uint8_t fullness = 0;
  uint8_t timeZone = 0;
  uint32_t address = 0;
};

// Builds one server message big-endian; a variable message reserves two length bytes after the id,
// which Done fills in.
class MessageWriter {
 public:
  explicit MessageWriter(uint8_t id, bool variable) : variable_(variable) {
    bytes.push_back(id);
    if (variable) bytes.insert(bytes.end(), {0, 0});
  }
  MessageWriter& U8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  MessageWriter& U16(uint16_t v) {
    bytes.push_back(uint8_t(v >> 8));
    return U8(uint8_t(v));
  }
  MessageWriter& U32(uint32_t v) {
    U16(uint16_t(v >> 16));
    return U16(uint16_t(v));
  }
  // Writes exactly width bytes, cutting longer text and padding shorter text with zeros, so "One"
  // at width 32 gives 3 characters and 29 zeros.
  MessageWriter& Text(std::string_view text, size_t width) {
    for (size_t i = 0; i < width; ++i) bytes.push_back(i < text.size() ? uint8_t(text[i]) : 0);
    return *this;
  }
  ByteVector Done() {
    // The stored length is the whole message, id and length bytes included, matching how
    // ReadClientStream frames variable ids.
    if (variable_) StoreBE16(&bytes[1], uint16_t(bytes.size()));
    return bytes;
  }
  ByteVector bytes;

 private:
  bool variable_;
};

// Reading what the client sent, and compressing what the stand-in game server sends.
inline std::string Field(const ByteVector& message, size_t offset, size_t width) {
  // Reads width bytes of fixed text starting offset bytes into the message, as the tests use to
  // check the account and character fields the client sent.
  Reader reader(message, Endian::Big);
  reader.Skip(offset);
  return reader.FixedText(width);
}

inline uint32_t U32At(const ByteVector& message, size_t offset) {
  // Big-endian with no bounds check, so offset plus 4 must lie inside the message.
  return LoadBE32(&message[offset]);
}

inline ByteVector Compressed(const ByteVector& message) {
  ByteVector out;
  // The tests send the game server's messages in this form once the session has switched
  // compression on.
  CompressMessage(message, out);
  return out;
}

// After the 3-byte header come the key byte, a 16-bit count, and 40 bytes per server, so two
// servers make 3+1+2+80 = 86 bytes.
inline ByteVector ServerListMessage(uint8_t keyByte, const std::vector<ServerInfo>& servers) {
  MessageWriter w(0xA8, true);
  w.U8(keyByte).U16(uint16_t(servers.size()));
  for (const ServerInfo& s : servers) {
    w.U16(s.index).Text(s.name, 32).U8(s.fullness).U8(s.timeZone).U32(s.address);
  }
  return w.Done();
}

struct CityInfo {
  uint8_t index;
  std::string city;
  std::string building;
};

inline ByteVector CharacterListMessage(
    const std::vector<std::pair<std::string, std::string>>& slots,
    const std::vector<CityInfo>& cities) {
  // The count byte is the number of slots given, but kCharacterSlotCount slots of 60 bytes are
  // always written, unfilled ones as zeros; each city then takes an index byte and two 31-byte
  // texts.
  MessageWriter w(0xA9, true);
  w.U8(uint8_t(slots.size()));
  for (size_t k = 0; k < kCharacterSlotCount; ++k) {
    const bool filled = k < slots.size();
    w.Text(filled ? slots[k].first : "", 30).Text(filled ? slots[k].second : "", 30);
  }
  w.U8(uint8_t(cities.size()));
  for (const CityInfo& c : cities) w.U8(c.index).Text(c.city, 31).Text(c.building, 31);
  return w.Done();
}

inline ByteVector RelayMessage(uint32_t address, uint16_t port, uint32_t key) {
  // Fixed-length message of address, port and key; the tests use address 0 for a full server and
  // localAddress for a relay to this machine.
  return MessageWriter(0x8C, false).U32(address).U16(port).U32(key).Done();
}

inline ByteVector ReasonMessage(uint8_t id, uint8_t reason) {
  // Builds any fixed message whose only field is one reason byte after the id.
  return MessageWriter(id, false).U8(reason).Done();
}

// The login and game endpoints differ in both address and port, so the attempts on each can be
// told apart.
inline constexpr uint32_t kLoginAddress = 0xC0A80001;
inline constexpr uint16_t kLoginPort = 2593;
inline constexpr uint32_t kGameAddress = 0xC0A80002;
inline constexpr uint16_t kGamePort = 2594;

class LoginFixture {
 public:
  // systemInfo is read through the lambda in Session each time the session asks, so later changes
  // still reach it; the 300-minute bias makes the local zone 5, which decides nearest-server
  // choice.
  LoginFixture() {
    std::ofstream(dir.File("kv.cfg")) << "AcctID=olda\r\n";
    systemInfo.timeZoneBiasMinutes = 300;
    systemInfo.processorCount = 2;
    systemInfo.totalMemoryMB = 4096;
  }

  // A login server entry in host-name form, so the connection is enciphered.
  void AddLoginServer(const std::string& host, uint32_t address, uint16_t port = kLoginPort,
                      bool backup = false) {
    // The text takes the form "host,port", and the name resolves through network.hosts to the
    // given address.
    config::LoginServerEntry entry;
    entry.text = host + "," + std::to_string(port);
    entry.name = host;
    // backup selects the second list; LoginSettingsFrom(config) is taken when the session is
    // built, so entries must be added before then.
    auto& table = backup ? config.settings().backupLoginServers : config.settings().loginServers;
    table.push_back(entry);
    network.hosts[host] = address;
  }
  void SetAccount(const std::string& account, const std::string& password, bool autoLogIn) {
    config::Settings& s = config.settings();
    s.acctID = account;
    s.acctPassword = password;
    s.autoLogIn = autoLogIn;
  }

  // Built on first use, from the configuration as the tests left it.
  NetworkSession& Session() {
    // The session is created once; the configuration is read into it only at this point.
    if (!session) {
      NetworkServices services{network, clock, screens, events, LoginSettingsFrom(config), writer};
      // Captures this, so each query returns the fixture's current systemInfo.
      services.systemInfo = [this] { return systemInfo; };
      // The session keeps a pointer to the fixture's random, so values queued on it at any time
      // feed the session, as the automatic-login test does before the character list arrives.
      services.random = &random;
      session = std::make_unique<NetworkSession>(std::move(services));
    }
    return *session;
  }
  LoginController& Controller() { return Session().controller(); }
  NetState& State() { return Session().state(); }

  // Delivers `message` from the server on `socket` and runs one poll.
  void Receive(const std::shared_ptr<FakeTcpState>& socket, const ByteVector& message) {
    // The message is queued as one incoming entry and one poll follows, so the tests assert on its
    // effects right after Receive returns.
    socket->incoming.push_back(message);
    Session().Poll();
  }
  // Logs in on the one login server and returns its socket.
  std::shared_ptr<FakeTcpState> LogInToLoginServer() {
    AddLoginServer("login", kLoginAddress);
    network.Listen(kLoginAddress, kLoginPort);
    // Controller() builds the session here if it does not exist yet, so any configuration must
    // come before this call.
    EXPECT_TRUE(Controller().LogIn("acct", "secret"));
    return network.Last(kLoginAddress, kLoginPort);
  }
  ClientStream Sent(const std::shared_ptr<FakeTcpState>& socket) {
    // Polling first writes out what the session queued; the socket's whole sent history since it
    // connected is then decoded from its seed.
    Session().Poll();  // flush what is queued
    return ReadClientStream(socket->sent, true);
  }

  // Members are built in declaration order, so dir exists before config uses its path. session is
  // declared last, so it is destroyed first, while everything it refers to still exists.
  platform::testing::TempDir dir;
  config::Config config{dir.path()};
  ScriptedNetwork network;
  platform::ManualClock clock;
  ScriptedRandom random;
  RecordingScreens screens;
  RecordingEvents events;
  // Alias of events.titles for shorter assertions.
  std::vector<std::optional<std::string>>& titles = events.titles;
  ConfigLoginWriter writer{config};
  platform::SystemInfo systemInfo;
  std::unique_ptr<NetworkSession> session;
};

}  // namespace kv::net::login::testing
