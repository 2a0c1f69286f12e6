// Decompression of server traffic against zlib's inflate on the same output, in the
// same run: bytes per second counts output bytes for both. Two corpora: "Town" is what
// the stand-in server sent a client during two minutes in the demo town (recorded with
// --record, see corpus/record_town_traffic.sh), the one that counts; "Synthetic" draws
// its bytes from the code's own distribution, which zlib can hardly compress.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <fstream>
#include <iterator>

#include "bench_stream.h"
#include "net/decoder.h"

namespace kv::net::bench {
namespace {

struct Corpus {
  ByteVector plain;
  ByteVector ours;

  explicit Corpus(ByteVector bytes) : plain(std::move(bytes)), ours(CompressStream(plain)) {}
};

// One receive buffer's worth of output.
constexpr size_t kSyntheticSize = 65536;

const Corpus& Synthetic() {
  static const Corpus corpus = [] {
    size_t count = 0;
    return Corpus(RandomStream(kSyntheticSize, &count));
  }();
  return corpus;
}

const Corpus& Town() {
  static const Corpus corpus = [] {
    std::ifstream file(KV_BENCH_CORPUS_DIR "/town_traffic.bin", std::ios::binary);
    return Corpus(ByteVector(std::istreambuf_iterator<char>(file), {}));
  }();
  return corpus;
}

using CorpusFn = const Corpus& (*)();

void BM_Decoder(benchmark::State& state, CorpusFn corpus) {
  const Corpus& c = corpus();
  if (c.plain.empty()) return state.SkipWithError("no corpus");
  ByteVector out(c.plain.size());
  for (auto _ : state) {
    Decoder decoder;
    const DecodeResult r = decoder.Decode(c.ours, out);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.plain.size()));
  state.counters["ratio"] = double(c.ours.size()) / double(c.plain.size());
}
BENCHMARK_CAPTURE(BM_Decoder, Town, Town);
BENCHMARK_CAPTURE(BM_Decoder, Synthetic, Synthetic);

void ZlibInflate(benchmark::State& state, const Corpus& c, int level, int strategy) {
  if (c.plain.empty()) return state.SkipWithError("no corpus");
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

  ByteVector out(c.plain.size());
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

void BM_ZlibInflate(benchmark::State& state, CorpusFn corpus) {
  ZlibInflate(state, corpus(), Z_DEFAULT_COMPRESSION, Z_DEFAULT_STRATEGY);
}
BENCHMARK_CAPTURE(BM_ZlibInflate, Town, Town);
BENCHMARK_CAPTURE(BM_ZlibInflate, Synthetic, Synthetic);

// zlib restricted to Huffman coding, the closest kind of code to ours.
void BM_ZlibInflateHuffmanOnly(benchmark::State& state, CorpusFn corpus) {
  ZlibInflate(state, corpus(), Z_DEFAULT_COMPRESSION, Z_HUFFMAN_ONLY);
}
BENCHMARK_CAPTURE(BM_ZlibInflateHuffmanOnly, Town, Town);
BENCHMARK_CAPTURE(BM_ZlibInflateHuffmanOnly, Synthetic, Synthetic);

}  // namespace
}  // namespace kv::net::bench
