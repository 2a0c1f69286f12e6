// Decompression of server traffic against zlib's inflate on the same output, in the
// same run: bytes per second counts output bytes for both.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include "bench_stream.h"
#include "net/decoder.h"

namespace kv::net::bench {
namespace {

// One receive buffer's worth of output.
constexpr size_t kOutputSize = 65536;

struct Corpus {
  ByteVector plain;
  ByteVector ours;
  size_t messages = 0;

  Corpus() {
    size_t count = 0;
    plain = RandomStream(kOutputSize, &count);
    messages = count;
    ours = CompressStream(plain);
  }
};

const Corpus& TheCorpus() {
  static const Corpus corpus;
  return corpus;
}

void BM_Decoder(benchmark::State& state) {
  const Corpus& c = TheCorpus();
  ByteVector out(kOutputSize);
  for (auto _ : state) {
    Decoder decoder;
    const DecodeResult r = decoder.Decode(c.ours, out);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.plain.size()));
  state.counters["ratio"] = double(c.ours.size()) / double(c.plain.size());
}
BENCHMARK(BM_Decoder);

void ZlibInflate(benchmark::State& state, int level, int strategy) {
  const Corpus& c = TheCorpus();
  z_stream deflater{};
  deflateInit2(&deflater, level, Z_DEFLATED, 15, 8, strategy);
  ByteVector packed(deflateBound(&deflater, uLong(c.plain.size())));
  deflater.next_in = const_cast<Bytef*>(c.plain.data());
  deflater.avail_in = uInt(c.plain.size());
  deflater.next_out = packed.data();
  deflater.avail_out = uInt(packed.size());
  deflate(&deflater, Z_FINISH);
  packed.resize(deflater.total_out);
  deflateEnd(&deflater);

  ByteVector out(kOutputSize);
  z_stream inflater{};
  inflateInit(&inflater);
  for (auto _ : state) {
    inflateReset(&inflater);
    inflater.next_in = packed.data();
    inflater.avail_in = uInt(packed.size());
    inflater.next_out = out.data();
    inflater.avail_out = uInt(out.size());
    const int rc = inflate(&inflater, Z_FINISH);
    if (rc != Z_STREAM_END || inflater.total_out != c.plain.size()) state.SkipWithError("inflate");
    benchmark::DoNotOptimize(out.data());
  }
  inflateEnd(&inflater);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.plain.size()));
  state.counters["ratio"] = double(packed.size()) / double(c.plain.size());
}

void BM_ZlibInflate(benchmark::State& state) {
  ZlibInflate(state, Z_DEFAULT_COMPRESSION, Z_DEFAULT_STRATEGY);
}
BENCHMARK(BM_ZlibInflate);

// zlib restricted to Huffman coding, the closest kind of code to ours.
void BM_ZlibInflateHuffmanOnly(benchmark::State& state) {
  ZlibInflate(state, Z_DEFAULT_COMPRESSION, Z_HUFFMAN_ONLY);
}
BENCHMARK(BM_ZlibInflateHuffmanOnly);

}  // namespace
}  // namespace kv::net::bench
