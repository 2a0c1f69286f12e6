// The whole receive path, decompress, frame and dispatch to a no-op handler, in
// messages per second.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench_stream.h"
#include "net/connection.h"
#include "net/encoder.h"
#include "net/message_table.h"
#include "platform/clock.h"
#include "platform/network_offline.h"

namespace kv::net::bench {
namespace {

class NoActions final : public ConnectionLostActions {
 public:
  void ShowConnectionLost() override {}
  void Reconnect() override {}
  void Redraw() override {}
};

void ReceivePath(benchmark::State& state, bool compressed) {
  size_t count = 0;
  const ByteVector plain = RandomStream(1 << 20, &count);
  ByteVector wire = compressed ? CompressStream(plain) : plain;
  // A final message releases a last one-byte message, if any.
  const ByteVector tail = {0x22, 0, 0};
  if (compressed)
    CompressMessage(tail, wire);
  else
    wire.insert(wire.end(), tail.begin(), tail.end());

  platform::OfflineNetwork network;
  NetState netState;
  NoActions actions;
  platform::ManualClock clock;
  ConnectionLostHandling lost(netState, actions, clock);
  Dispatcher dispatcher;
  size_t handled = 0;
  // Every id from 0x11 through kLastMessageId counts into `handled`, so each message that reaches
  // dispatch is counted whatever its id, the tail included.
  for (int id = 0x11; id <= kLastMessageId; ++id) {
    dispatcher.Register(uint8_t(id), [&handled](std::span<const uint8_t>) { ++handled; });
  }
  CNetConnection connection({network, clock, netState, dispatcher, lost, nullptr});
  // Socket-sized reads, as Poll would get them.
  constexpr size_t kRead = 16384;
  for (auto _ : state) {
    if (compressed) connection.EnableCompression();
    // The wire is cut into kRead-byte reads with a shorter last one; a 40000-byte wire gives reads
    // of 16384, 16384 and 7232 bytes.
    for (size_t at = 0; at < wire.size(); at += kRead) {
      connection.ProcessReceived(std::span(wire).subspan(at, std::min(kRead, wire.size() - at)));
    }
  }
  // Each pass dispatches the stream's `count` messages plus the tail, hence count + 1 per
  // iteration; the items counter leaves the tail out.
  if (handled != state.iterations() * (count + 1)) state.SkipWithError("messages lost");
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(count));
  // Bytes count the uncompressed stream, so both runs report the same byte total per pass whatever
  // the wire size.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(plain.size()));
}

void BM_ReceivePathCompressed(benchmark::State& state) { ReceivePath(state, true); }
BENCHMARK(BM_ReceivePathCompressed)->Unit(benchmark::kMillisecond);

void BM_ReceivePathPlain(benchmark::State& state) { ReceivePath(state, false); }
BENCHMARK(BM_ReceivePathPlain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kv::net::bench
