#include "net/decoder.h"

#include <array>
#include <bit>
#include <cstring>

#include "net/bit_window.h"
#include "net/decode_tables.h"

namespace kv::net {
namespace {

using decode::BitWindow;

// Four lookups of at most kFastBits each fit in the 56 bits a refill guarantees.
constexpr int kLookupsPerRefill = 4;
static_assert(kLookupsPerRefill * decode::kFastBits <= 56);
// Output room one block may touch: four entries' stores.
constexpr ptrdiff_t kBlockRoom = (kLookupsPerRefill - 1) * decode::kMaxFastSymbols + 8;

// The bytes of a table entry in one store; up to two bytes past them are overwritten later.
inline void StoreSymbols(uint8_t* out, uint64_t symbols) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &symbols, 8);
  } else {
    for (unsigned i = 0; i < decode::kMaxFastSymbols; ++i) out[i] = uint8_t(symbols >> (8 * i));
  }
}

bool CanDecodeBlock(const BitWindow& window, const uint8_t* out, const uint8_t* outEnd) {
  return window.CanRefillFast() && outEnd - out >= kBlockRoom;
}

// One refill and the lookups it pays for. Inlined so that two decoders' blocks side by
// side in one loop are one stretch of code the processor can overlap.
[[gnu::always_inline]] inline uint8_t* DecodeBlock(BitWindow& window, uint8_t* out) {
  window.RefillFast();
  for (int i = 0; i < kLookupsPerRefill; ++i) {
    const uint64_t e = decode::kFastTable[window.Peek(decode::kFastBits)];
    StoreSymbols(out, decode::FastSymbols(e));
    out += decode::FastCount(e);
    window.Consume(decode::FastBits(e));
    // A message ends: the padding of its last byte is skipped. That can take seven bits
    // more than the entry held, beyond what the refill guarantees, so the block ends.
    if (e & decode::kEndFlag) {
      window.SkipToByteBoundary();
      break;
    }
  }
  return out;
}

// One code; the window must hold it whole and the output must have room for a byte.
uint8_t* DecodeCode(BitWindow& window, uint8_t* out) {
  const decode::SingleEntry e = decode::kSingleTable[window.Peek(kMaxCodeBits)];
  window.Consume(e.bits);
  if (e.symbol == kEndSymbol) {
    window.SkipToByteBoundary();
    return out;
  }
  *out = uint8_t(e.symbol);
  return out + 1;
}

// Decoding is one long chain of dependent lookups, each waiting for the last to know where
// its code starts, which leaves the processor mostly idle. A second decoder started on a
// byte further on gives it a second, independent chain to work on meanwhile. Its guess
// that a code starts on that byte needs no luck: codes fall back into step within a few,
// so once the first decoder stands where the second started one of its blocks, all the
// second decoded from there is exactly what the first would have. Until they meet, or if
// they never do, only the first decoder's work counts.
class AheadDecoder {
 public:
  // Less input than this gains less than starting costs.
  static constexpr size_t kMinInput = 256;

  // Starts on the second half of [begin, end), or less when the scratch output could not
  // hold the most that half can yield (a byte per two bits).
  AheadDecoder(const uint8_t* begin, const uint8_t* end)
      : window_(begin, SplitPoint(begin, end), end), start_(window_.Position()) {}
  AheadDecoder(const AheadDecoder&) = delete;
  AheadDecoder& operator=(const AheadDecoder&) = delete;

  // Bit position where this decoder started.
  size_t start() const { return start_; }
  bool CanDecodeBlock() const {
    return kv::net::CanDecodeBlock(window_, out_, scratch_.data() + scratch_.size());
  }
  void DecodeBlock() {
    if (marksUsed_ < kMarks) marks_[marksUsed_++] = {window_.Position(), Produced()};
    out_ = kv::net::DecodeBlock(window_, out_);
  }

  // Steps `window`, at or past start(), code by code until it stands where one of this
  // decoder's blocks started, then takes this decoder's output from there and its window.
  // Returns the new end of the output; when the two never meet, or the output cannot hold
  // it all, `window` is left wherever it got to.
  uint8_t* HandOver(BitWindow& window, uint8_t* out, uint8_t* outEnd) const {
    for (size_t m = 0; m < marksUsed_;) {
      const size_t at = window.Position();
      if (marks_[m].position < at) {
        ++m;
      } else if (marks_[m].position == at) {
        return TakeOver(window, out, outEnd, marks_[m]);
      } else if (window.CanRefillFast() && out < outEnd) {
        window.RefillFast();
        out = DecodeCode(window, out);
      } else {
        break;
      }
    }
    return out;
  }

 private:
  struct Mark {
    size_t position;  // bit position where a block started
    size_t produced;  // output bytes before it
  };
  static constexpr size_t kScratchSize = 16384;
  // The decoders meet within the first few blocks.
  static constexpr size_t kMarks = 64;

  static const uint8_t* SplitPoint(const uint8_t* begin, const uint8_t* end) {
    const size_t half = size_t(end - begin) / 2;
    return end - std::min(half, kScratchSize / 4 - size_t(kBlockRoom));
  }
  size_t Produced() const { return size_t(out_ - scratch_.data()); }

  uint8_t* TakeOver(BitWindow& window, uint8_t* out, uint8_t* outEnd, Mark from) const {
    const size_t count = Produced() - from.produced;
    // Exactly filling the output is refused too: this decoder may have gone on past the
    // last byte to take an end symbol, which a full output must leave unread.
    if (size_t(outEnd - out) <= count) return out;
    std::memcpy(out, scratch_.data() + from.produced, count);
    window = window_;
    return out + count;
  }

  BitWindow window_;
  size_t start_;
  std::array<uint8_t, kScratchSize> scratch_;
  uint8_t* out_ = scratch_.data();
  std::array<Mark, kMarks> marks_;
  size_t marksUsed_ = 0;
};

// Decodes the first part of the input together with an AheadDecoder on the rest.
uint8_t* DecodeInTwo(BitWindow& window, const uint8_t* begin, const uint8_t* end, uint8_t* out,
                     uint8_t* outEnd) {
  AheadDecoder ahead(begin, end);
  while (window.Position() < ahead.start() && CanDecodeBlock(window, out, outEnd) &&
         ahead.CanDecodeBlock()) {
    out = DecodeBlock(window, out);
    ahead.DecodeBlock();
  }
  while (window.Position() < ahead.start() && CanDecodeBlock(window, out, outEnd)) {
    out = DecodeBlock(window, out);
  }
  if (window.Position() < ahead.start()) return out;
  return ahead.HandOver(window, out, outEnd);
}

}  // namespace

DecodeResult Decoder::Decode(std::span<const uint8_t> input, std::span<uint8_t> output) {
  if (input.empty()) return {};
  const uint8_t* const begin = input.data();
  const uint8_t* const end = begin + input.size();
  BitWindow window(begin, begin, end);
  window.RefillSlow();
  window.Consume(resumeBit_);

  uint8_t* out = output.data();
  uint8_t* const outEnd = output.data() + output.size();
  if (input.size() >= AheadDecoder::kMinInput) out = DecodeInTwo(window, begin, end, out, outEnd);
  while (CanDecodeBlock(window, out, outEnd)) out = DecodeBlock(window, out);
  size_t complete = window.Position();

  // Tail: one code at a time, stopping at a code cut off by the end of the input.
  for (;;) {
    if (out == outEnd) break;
    window.RefillSlow();
    if (window.count() == 0) break;
    if (decode::kSingleTable[window.Peek(kMaxCodeBits)].bits > window.count()) break;
    out = DecodeCode(window, out);
    complete = window.Position();
  }

  resumeBit_ = unsigned(complete % 8);
  return {complete / 8, size_t(out - output.data())};
}

}  // namespace kv::net
