// Decoded pictures drawn through the span routines at positions and clips taken from
// the input, into a buffer with no slack: a write outside it is caught.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/animation.h"
#include "data/art.h"
#include "data/gump_art.h"
#include "render/frame_draw.h"
#include "render/gump_draw.h"
#include "render/static_art_draw.h"

namespace {

// This is both the side and the stride of the square target, and the vector holds exactly
// kSize*kSize pixels, so a write before the first row or past the last leaves the buffer.
constexpr int kSize = 48;

// Maps a byte to -128..127, so positions and clip edges reach past both sides of the 48-pixel
// target; for example, 0xF0 gives -16.
int Signed(uint8_t b) { return int(int8_t(b)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Bytes 0 to 8 choose the decoder, position, clip, pixel format and span kind, and the record
  // starts at byte 9.
  if (size < 9) return 0;
  using namespace kv::render;
  std::vector<uint16_t> pixels(kSize * kSize, 0x1234);
  const SpanTarget target{pixels.data(), kSize, kSize, kSize};
  const int x = Signed(data[1]), y = Signed(data[2]);
  const kv::Rect clip{Signed(data[3]), Signed(data[4]), Signed(data[5]), Signed(data[6])};
  const auto format =
      data[7] & 1 ? kv::platform::PixelFormat::RGB565 : kv::platform::PixelFormat::RGB555;
  // Taking the kind modulo the count makes every span kind reachable and none out of range.
  const Span span = MakeSpan(SpanKind(data[8] % kSpanKindCount), format);
  kv::Bytes record(data + 9, size - 9);
  switch (data[0] % 3) {
    case 0:
      if (auto art = kv::data::StaticArt::Decode(record)) {
        DrawStaticArt(span, *art, target, x, y);
        DrawStaticArtClipped(span, *art, target, clip, x, y);
      }
      break;
    case 1:
      if (record.size() >= 4) {
        // The record's first four bytes, read little-endian, go to the parser as its second
        // argument, and the rest goes as the data.
        if (auto gump =
                kv::data::GumpArt::Parse(record.subspan(4), int32_t(kv::LoadLE32(record.data()))))
          DrawGumpClipped(span, *gump, target, clip, x, y);
      }
      break;
    default:
      if (auto entry = kv::data::AnimEntry::Parse(record)) {
        // At most 16 frames are drawn, whatever count the entry claims; odd and even frames pass
        // opposite flags to the two draws.
        for (uint32_t f = 0; f < entry->frameCount() && f < 16; ++f) {
          if (auto frame = entry->Frame(f)) {
            DrawFrameShadow(*frame, target, clip, {x, y}, f % 2 == 1, format);
            DrawFrame(*entry, *frame, target, clip, {x, y}, f % 2 == 0, span);
          }
        }
      }
      break;
  }
  return 0;
}
