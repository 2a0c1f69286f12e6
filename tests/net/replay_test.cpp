// Recording a session and playing it back: the file round trip from a real connection,
// a file cut by a crash, hostile files, and the replay's network and clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/bytes.h"
#include "common/log.h"
#include "net/encoder.h"
#include "net/replay/recording_reader.h"
#include "net/replay/replay_clock.h"
#include "net/replay/replay_network.h"
#include "net/replay/session_recorder.h"
#include "net_fakes.h"

namespace kv::net::testing {
namespace {

namespace fs = std::filesystem;

// Reads the whole file into bytes; a file that cannot be opened gives an empty vector, which the
// reader then refuses as "empty". At 650 it reads the file while the recorder still holds it open,
// so it sees only what has already reached the disk.
ByteVector ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return ByteVector(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Start facts shared by the recorder and RecordingOf. The tests check them against what is read
// back, the replay clock starts from startTick and startWall (5000 and 1'700'000'000 at 865), and
// the replay network answers LocalAddress with localAddress.
StartFacts Facts() {
  StartFacts facts;
  facts.version = "1.25.35";
  facts.seed = 77;
  facts.startTick = 5000;
  facts.startWall = 1'700'000'000;
  facts.localAddress = 0x0A000002;
  facts.config = {{"kv.cfg", "AcctID=e2e\r\n"}, {"login.cfg", "LoginServer=localhost,2593\n"}};
  return facts;
}

// Sets each event field away from its default: negative x and wheel, two modifiers, repeat, and
// non-ASCII text bytes. A field that the input record drops or truncates then shows up in the
// comparison at 611.
platform::Event KeyWithEverything() {
  platform::Event e;
  e.type = platform::EventType::Text;
  e.x = -3;
  e.y = 480;
  e.button = platform::MouseButton::Right;
  e.clicks = 2;
  e.wheel = -1;
  e.key = 0x73;
  e.mods = platform::kModAlt | platform::kModShift;
  e.repeat = true;
  e.width = 800;
  e.height = 600;
  e.text = "h\xC3\xA9";
  return e;
}

// Writes a fresh recording per test to a temporary file. The clock is set to 5000 before Begin,
// and the times read back (120 after Advance(120)) count from that tick.
class RecordTest : public ::testing::Test, public ConnectionFixture {
 protected:
  void SetUp() override {
    // The run's random seed and the test name keep tests and runs from writing to the same file.
    path_ = fs::temp_directory_path() /
            ("kv-record-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    clock.SetTick(5000);
    std::string error;
    recorder_ = SessionRecorder::Create(path_.string(), clock, &error);
    // Fatal in SetUp, so a recorder that could not open its file stops the test before any call
    // through a null recorder_.
    ASSERT_TRUE(recorder_) << error;
    recorder_->Begin(Facts());
  }
  void TearDown() override { fs::remove(path_); }

  // A connection that tells the recorder, as the client's does.
  CNetConnection& Observed() {
    // emplace destroys any earlier observed connection and builds one whose context carries
    // recorder_ as its last field. The reference stays valid while the fixture lives.
    observed_.emplace(
        NetContext{network, clock, state, dispatcher, lost, nullptr, recorder_.get()});
    return *observed_;
  }
  // Parses the file as it is on disk now. A failed parse is a non-fatal failure and yields an
  // empty Recording, so the size checks that follow fail instead of indexing into nothing.
  Recording Read() {
    std::string error;
    auto recording = ParseRecording(ReadFile(path_), &error);
    EXPECT_TRUE(recording) << error;
    return recording.value_or(Recording{});
  }

  fs::path path_;
  std::unique_ptr<SessionRecorder> recorder_;
  std::optional<CNetConnection> observed_;
};

// Times by trace: the first read is at 120 ms, the compressed read and the input at 150, the tick
// at 155, End at 160. Each Connect starts a new connection number (1, then 2).
TEST_F(RecordTest, MessagesAreKeptDecompressedWithTimeAndConnectionAndReadBackWhole) {
  CNetConnection& connection = Observed();
  state.standalone = 1;  // no seed to send
  network.nextSocket = std::make_shared<FakeTcpState>();
  connection.Connect(0x7F000001, 2593);
  clock.Advance(120);
  const ByteVector plain = MakeMessage(0x1C, 0x41, 40);
  connection.ProcessReceived(plain);
  // Compression is enabled only after the second Connect, so only the second stream is recorded
  // with its compressed flag set.
  connection.Connect(0x7F000001, 2594);
  connection.EnableCompression();
  clock.Advance(30);
  const ByteVector packed = MakeMessage(0x1D, 7);
  ByteVector wire;
  CompressMessage(packed, wire);
  // The wire bytes are compressed, but the record keeps the decompressed message (checked at 603).
  connection.ProcessReceived(wire);
  recorder_->Input(KeyWithEverything());
  clock.Advance(5);
  recorder_->Tick(true);
  clock.Advance(5);
  recorder_->End();

  const Recording r = Read();
  EXPECT_EQ(r.facts.version, "1.25.35");
  EXPECT_EQ(r.facts.seed, 77u);
  EXPECT_EQ(r.facts.startTick, 5000u);
  EXPECT_EQ(r.facts.startWall, 1'700'000'000u);
  EXPECT_EQ(r.facts.localAddress, 0x0A000002u);
  ASSERT_EQ(r.facts.config.size(), 2u);
  EXPECT_EQ(r.facts.config[1].text, "LoginServer=localhost,2593\n");
  ASSERT_EQ(r.messages.size(), 2u);
  EXPECT_EQ(r.messages[0].bytes, plain);
  EXPECT_EQ(r.messages[0].atMs, 120u);
  EXPECT_EQ(r.messages[0].connection, 1);
  EXPECT_FALSE(r.messages[0].compressed);
  EXPECT_EQ(r.messages[1].bytes, packed);  // as the client saw it, not as it came
  EXPECT_EQ(r.messages[1].connection, 2);
  EXPECT_TRUE(r.messages[1].compressed);
  ASSERT_EQ(r.inputs.size(), 1u);
  const platform::Event& e = r.inputs[0].event;
  const platform::Event want = KeyWithEverything();
  EXPECT_EQ(r.inputs[0].atMs, 150u);
  EXPECT_EQ(e.type, want.type);
  EXPECT_EQ(std::tie(e.x, e.y, e.clicks, e.wheel, e.key, e.mods, e.width, e.height, e.text),
            std::tie(want.x, want.y, want.clicks, want.wheel, want.key, want.mods, want.width,
                     want.height, want.text));
  EXPECT_EQ(e.button, want.button);
  EXPECT_TRUE(e.repeat);
  EXPECT_EQ(r.ticks, (std::vector<RecordedTick>{{155, true}}));
  EXPECT_EQ(r.endMs, 160u);
  EXPECT_TRUE(r.warning.empty());
}

// The list layout used here has 60-byte slots after a 4-byte head, each a 30-byte name followed by
// a 30-byte password. Slot one's password starts at 34 and slot two's name at 64. Both ids 0xA9
// and 0x86 are masked.
TEST_F(RecordTest, CharacterPasswordsNeverReachTheFile) {
  recorder_->OnConnecting();
  for (const uint8_t id : {0xA9, 0x86}) {
    ByteVector list = MakeMessage(id, 0, 310);
    const char* name = "Mira";
    std::copy(name, name + 4, list.begin() + 4 + 60);                             // the second slot
    std::fill(list.begin() + 4 + 60 + 30, list.begin() + 4 + 60 + 30 + 30, 'p');  // all 30
    list[4 + 30] = 's';  // a one-letter one
    recorder_->OnReceived(list, false);
  }
  recorder_->OnReceived(MakeMessage(0x1C, 'p', 60), false);  // speech is kept as it came
  const Recording r = Read();
  ASSERT_EQ(r.messages.size(), 3u);
  for (size_t m = 0; m < 2; ++m) {
    const ByteVector& kept = r.messages[m].bytes;
    EXPECT_EQ(std::string(kept.begin() + 64, kept.begin() + 68), "Mira");
    // A full 30-letter password is overwritten in full with '-'.
    EXPECT_EQ(std::string(kept.begin() + 94, kept.begin() + 124), std::string(30, '-'));
    // A one-letter password gets one '-', and the zero after it stays, so the masking covers the
    // password's letters only.
    EXPECT_EQ(kept[34], '-');
    EXPECT_EQ(kept[35], 0);
  }
  EXPECT_EQ(r.messages[2].bytes, MakeMessage(0x1C, 'p', 60));
}

// Every record is on disk when written: a client that dies mid-record leaves a file that
// plays up to the cut, with a warning.
TEST_F(RecordTest, AFileCutInsideARecordKeepsTheRecordsBeforeIt) {
  recorder_->OnConnecting();
  recorder_->OnReceived(MakeMessage(0x55), false);
  recorder_->OnReceived(MakeMessage(0x1C, 1, 100), false);
  // The last 20 bytes fall inside the 100-byte speech record, so only the 0x55 record before it
  // survives, and the parse succeeds with a warning.
  ByteVector bytes = ReadFile(path_);  // while the recorder still has the file open
  bytes.resize(bytes.size() - 20);
  std::string error;
  auto r = ParseRecording(bytes, &error);
  ASSERT_TRUE(r) << error;
  ASSERT_EQ(r->messages.size(), 1u);
  EXPECT_EQ(r->messages[0].bytes, MakeMessage(0x55));
  EXPECT_NE(r->warning.find("stops inside the record"), std::string::npos) << r->warning;
}

// A file of the header, the start facts and then `records`, as the recorder writes them.
struct RawRecord {
  uint8_t kind;
  uint32_t atMs;
  ByteVector payload;
};

// Builds magic, the format as two little-endian bytes, a start record at time 0, then each record.
// A record is a prefix of kind byte, LE32 time at offset 1 and LE32 payload length at offset 5,
// followed by the payload. Passing format 2 makes a file the reader refuses with "format 2".
ByteVector RecordingOf(const std::vector<RawRecord>& records, uint16_t format = kRecordFormat) {
  ByteVector bytes(kRecordMagic, kRecordMagic + sizeof kRecordMagic);
  bytes.push_back(uint8_t(format));
  bytes.push_back(uint8_t(format >> 8));
  auto put = [&](const RawRecord& r) {
    uint8_t prefix[kRecordPrefixSize];
    prefix[0] = r.kind;
    StoreLE32(prefix + 1, r.atMs);
    StoreLE32(prefix + 5, uint32_t(r.payload.size()));
    bytes.insert(bytes.end(), prefix, prefix + kRecordPrefixSize);
    bytes.insert(bytes.end(), r.payload.begin(), r.payload.end());
  };
  put({1, 0, EncodeStartFacts(Facts())});
  for (const RawRecord& r : records) put(r);
  return bytes;
}

// A kind-2 record of one uncompressed message. Connection 1 is the default because the reader
// refuses connection 0.
RawRecord Message(uint32_t atMs, const ByteVector& message, uint8_t connection = 1) {
  return {2, atMs, EncodeMessage(connection, false, message)};
}

TEST(RecordingReaderTest, HostileFilesAreRefusedWithAReason) {
  ByteVector lyingLength = MakeMessage(0x1C, 1, 10);
  // Sets the low byte of the big-endian length field to 200 while the message stays 10 bytes long.
  lyingLength[2] = 200;
  ByteVector hugeRecord = RecordingOf({});
  // A message prefix at time 0 whose little-endian length FF FF FF 7F claims 0x7FFFFFFF payload
  // bytes, with none following.
  hugeRecord.insert(hugeRecord.end(), {2, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F});
  ByteVector cutStart = RecordingOf({});
  cutStart.resize(cutStart.size() - 3);
  ByteVector headerOnly = RecordingOf({});
  // Keeps magic and format only, so the file ends where the start record should begin.
  headerOnly.resize(kRecordHeaderSize);
  ByteVector badInput = EncodeInput(platform::Event{});
  badInput[0] = 99;  // no such event type
  const struct {
    const char* name;
    ByteVector bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "not a Kelvane Online recording"},
      {"other file", ByteVector{'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0}, "not a Kelvane"},
      {"other format", RecordingOf({}, 2), "format 2"},
      {"cut header", ByteVector(headerOnly.begin(), headerOnly.begin() + 9), "inside its header"},
      {"cut start facts", cutStart, "inside its start record"},
      {"no start facts", headerOnly, "no start facts"},
      {"record longer than any", hugeRecord, "claiming"},
      {"message length lies", RecordingOf({Message(5, lyingLength)}), "length says 200"},
      {"unknown message id", RecordingOf({Message(5, {0xF0, 1, 2})}), "unknown id"},
      {"empty message", RecordingOf({{2, 5, {1, 0}}}), "without a message"},
      {"connection 0", RecordingOf({Message(5, MakeMessage(0x55), 0)}), "bad message"},
      {"time goes back",
       RecordingOf({Message(50, MakeMessage(0x55)), Message(49, MakeMessage(0x55))}),
       "from 50 ms to 49 ms"},
      {"unknown kind", RecordingOf({{9, 5, {}}}), "unknown kind 9"},
      {"tick without its flags", RecordingOf({{5, 5, {}}}), "bad tick"},
      {"tick with unknown flags", RecordingOf({{5, 5, {2}}}), "bad tick"},
      {"second start", RecordingOf({{1, 5, EncodeStartFacts(Facts())}}), "second start"},
      {"bad input", RecordingOf({{3, 5, badInput}}), "bad input"},
      {"input too short", RecordingOf({{3, 5, {1, 2, 3}}}), "bad input"},
  };
  // Each file must be refused, and its error text must contain the expected phrase.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseRecording(c.bytes, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

// The end record at 9 ms ends parsing, so the message at 12 ms is dropped and endMs is 9. Without
// an end record, endMs is the time of the last record (5 ms).
TEST(RecordingReaderTest, TheEndRecordEndsTheRecordingAndAMissingOneIsNoFault) {
  std::string error;
  auto ended = ParseRecording(
      RecordingOf({Message(5, MakeMessage(0x55)), {4, 9, {}}, Message(12, MakeMessage(0x55))}),
      &error);
  ASSERT_TRUE(ended) << error;
  EXPECT_EQ(ended->messages.size(), 1u);
  EXPECT_EQ(ended->endMs, 9u);
  auto open = ParseRecording(RecordingOf({Message(5, MakeMessage(0x55))}), &error);
  ASSERT_TRUE(open) << error;
  EXPECT_EQ(open->endMs, 5u);
}

// ticksBefore counts the tick records that come before a record in the file, even at equal times.
// So the counts are 0 before any tick, 1 after the first tick, and 2 for the input after both. The
// tick's payload byte is its flag.
TEST(RecordingReaderTest, EachRecordKnowsTheTicksBeforeIt) {
  std::string error;
  auto r = ParseRecording(RecordingOf({Message(5, MakeMessage(0x1D)),
                                       {5, 5, {0}},
                                       Message(5, MakeMessage(0x1D)),
                                       {5, 5, {1}},
                                       {3, 5, EncodeInput(platform::Event{})}}),
                          &error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->ticks, (std::vector<RecordedTick>{{5, false}, {5, true}}));
  ASSERT_EQ(r->messages.size(), 2u);
  EXPECT_EQ(r->messages[0].ticksBefore, 0u);
  EXPECT_EQ(r->messages[1].ticksBefore, 1u);
  ASSERT_EQ(r->inputs.size(), 1u);
  EXPECT_EQ(r->inputs[0].ticksBefore, 2u);
}

// The error names the path, so a user can tell which file was missing.
TEST(RecordingReaderTest, AMissingFileIsNamed) {
  std::string error;
  EXPECT_FALSE(LoadRecording("/nonexistent/session.kvrec", &error));
  EXPECT_NE(error.find("/nonexistent/session.kvrec"), std::string::npos) << error;
}

// The replay's network under a real connection: each connection gets its own recorded
// messages at their times, compressed ones decompress again, sends go nowhere.
TEST(ReplayNetworkTest, ConnectionsGetTheirMessagesAtTheirTimes) {
  Recording recording;
  recording.facts = Facts();
  const ByteVector login = MakeMessage(0x1D, 1), later = MakeMessage(0x1C, 3, 12);
  const ByteVector game = MakeMessage(0x1D, 9);
  recording.messages = {{100, 1, false, login}, {250, 1, false, later}, {300, 2, true, game}};
  recording.endMs = 300;
  ReplayClock clock(recording, 1, nullptr);
  ReplayNetwork network(recording, clock);
  NetState state;
  state.standalone = 1;
  state.worldEntered = true;
  Dispatcher dispatcher;
  std::vector<ByteVector> received;
  // A handler on every id, so anything dispatched is captured in order.
  for (int id = 0; id < 256; ++id) {
    dispatcher.Register(uint8_t(id), [&](std::span<const uint8_t> m) {
      received.emplace_back(m.begin(), m.end());
    });
  }
  RecordingActions actions;
  ConnectionLostHandling lost{state, actions, clock};
  CNetConnection connection{NetContext{network, clock, state, dispatcher, lost, nullptr}};

  ASSERT_EQ(connection.Connect(0x01020304, 2593), ConnectStatus::Connected);
  connection.Poll();
  EXPECT_TRUE(received.empty());
  // A sleep longer than the gap still wakes at the first recorded moment, 100 ms, which is when
  // login becomes readable.
  clock.Sleep(1000);  // stops at the first recorded moment
  EXPECT_EQ(clock.Elapsed(), 100u);
  // Trace output is captured to show that the send is logged as not sent and never reaches
  // pendingSend.
  log::Enable(log::Category::Trace);
  ::testing::internal::CaptureStderr();
  connection.SendServerMessage(MakeMessage(0x73, 0));
  connection.Poll();
  const std::string trace = ::testing::internal::GetCapturedStderr();
  log::Enable(log::Category::Trace, false);
  ASSERT_EQ(received, std::vector<ByteVector>{login});
  EXPECT_TRUE(connection.pendingSend().empty());  // swallowed
  EXPECT_EQ(trace,
            "[trace] not sent 0x73 len 2 keep-alive (a replay sends nothing)\n"
            "[trace] recv 0x1D len 5 delete object\n");

  // Wakes at 250 ms, when "later" is due on connection 1. Connecting again first means connection
  // 1's remaining message is never delivered.
  clock.Sleep(1000);
  connection.Connect(0x01020304, 2594);  // the second connection: the later login one is lost
  connection.EnableCompression();
  // Wakes at 300 ms, the game message's time on connection 2.
  clock.Sleep(1000);
  EXPECT_EQ(clock.Elapsed(), 300u);
  connection.Poll();
  EXPECT_EQ(received, (std::vector<ByteVector>{login, game}));
  EXPECT_EQ(network.connections(), 2);
  EXPECT_EQ(network.LocalAddress(), 0x0A000002u);  // the login's same-machine test as recorded
  EXPECT_EQ(actions.shown, 0);
}

// A message read in the same millisecond as a tick but after it waits for that tick.
TEST(ReplayNetworkTest, AMessageRecordedAfterATickWaitsForIt) {
  Recording recording;
  recording.facts = Facts();
  recording.ticks = {{100, false}};
  // The fifth field, ticksBefore = 1, holds this message back until one tick has been counted,
  // even though its time has come.
  recording.messages = {{100, 1, false, MakeMessage(0x1D), 1}};
  recording.endMs = 100;
  ReplayClock clock(recording, 1, nullptr);
  ReplayNetwork network(recording, clock);
  std::string error;
  auto socket = network.Connect(0, 0, &error);
  clock.Sleep(100);
  uint8_t buffer[16];
  EXPECT_FALSE(socket->Poll(false).readable);
  EXPECT_EQ(socket->Receive(buffer), 0);
  clock.CountTick();
  EXPECT_TRUE(socket->Poll(false).readable);
  EXPECT_EQ(socket->Receive(buffer), long(MakeMessage(0x1D).size()));
}

// The loop wakes where the recorded one did, not where its own pacing would have.
TEST(ReplayClockTest, EverySleepGoesToTheNextMomentThenAsAsked) {
  Recording recording;
  recording.facts = Facts();
  recording.ticks = {{51, false}, {101, false}, {152, false}};
  recording.messages = {{120, 1, false, MakeMessage(0x1D)}};
  recording.endMs = 152;
  ReplayClock clock(recording, 1, nullptr);
  std::vector<uint32_t> woken;
  for (int i = 0; i < 5; ++i) {
    clock.Sleep(i == 0 ? 50 : 1);
    woken.push_back(clock.Elapsed());
  }
  EXPECT_EQ(woken, (std::vector<uint32_t>{51, 101, 120, 152, 153}));
}

// At speed 4, real time is recorded time divided by 4. The jump to the input at 40 ms costs 10
// real ms, and the jump to endMs 2000 brings the total to 500. Wall seconds follow recorded time,
// so 2000 ms adds 2 seconds.
TEST(ReplayClockTest, StartsAtTheRecordedTimesAndWaitsAtTheSpeedAsked) {
  Recording recording;
  recording.facts = Facts();
  recording.inputs = {{40, {}}};
  recording.endMs = 2000;
  platform::ManualClock real(0, 0);
  ReplayClock clock(recording, 4, &real);
  EXPECT_EQ(clock.TickCount(), 5000u);
  EXPECT_EQ(clock.WallSeconds(), 1'700'000'000u);
  clock.Sleep(1);
  EXPECT_EQ(clock.Elapsed(), 40u);
  EXPECT_EQ(real.TickCount(), 10u);
  clock.Sleep(1);
  EXPECT_EQ(clock.Elapsed(), 2000u);
  EXPECT_EQ(clock.WallSeconds(), 1'700'000'002u);
  EXPECT_EQ(real.TickCount(), 500u);
}

}  // namespace
}  // namespace kv::net::testing
