/*
 * Builds animation palettes from eight two-colour ramps and writes a list of layer frames as one
 * animation entry. The entry starts with 256 colours (512 bytes), then a frame count and a table
 * of frame offsets. The table is filled with zeros first and patched as each frame is written.
 * Each frame is a header followed by runs of opaque palette indices, and it ends with a fixed
 * marker.
 */
#include "anim_encode.h"

#include "byte_sink.h"

namespace kv::artgen {

AnimPalette MakeAnimPalette(const std::array<std::array<Rgb, 2>, 8>& ramps) {
  AnimPalette p{};
  for (int m = 0; m < 8; ++m)
    for (int s = 0; s < kShades; ++s) {
      float t = float(s) / float(kShades - 1);
      Rgb c = Mix(ramps[size_t(m)][0], ramps[size_t(m)][1], t);
      // Each material's shades sit together, so material m owns indices m*kShades up to the next
      // material's first index.
      p[size_t(m * kShades + s)] = To555(c);
    }
  return p;
}

std::vector<uint8_t> EncodeAnimEntry(const AnimPalette& palette,
                                     const std::vector<LayerImage>& frames) {
  ByteSink out;
  for (uint16_t c : palette) out.U16(c);
  out.U32(uint32_t(frames.size()));
  size_t table = out.Size();
  for (size_t i = 0; i < frames.size(); ++i) out.U32(0);
  for (size_t f = 0; f < frames.size(); ++f) {
    const LayerImage& img = frames[f];
    // Offsets count from the end of the 512-byte palette, not from the start of the entry.
    out.PatchU32(table + 4 * f, uint32_t(out.Size() - 512));
    out.I16(int16_t(img.anchorX));
    // Stores the top edge relative to the anchor; for example, anchorY 104 and height 90 give 14.
    out.I16(int16_t(img.anchorY - img.height));
    out.I16(int16_t(img.width));
    out.I16(int16_t(img.height));
    for (int y = 0; y < img.height; ++y) {
      int x = 0;
      while (x < img.width) {
        while (x < img.width && img.index[size_t(y) * size_t(img.width) + size_t(x)] < 0) ++x;
        if (x >= img.width) break;
        int start = x;
        // A run stops at 0xFFF pixels so its length fits 12 bits; a longer span is split into
        // several runs.
        while (x < img.width && img.index[size_t(y) * size_t(img.width) + size_t(x)] >= 0 &&
               x - start < 0xFFF)
          ++x;
        // Offsets from the anchor wrap to 10-bit two's complement; for example, start 10 with
        // anchorX 64 gives -54, stored as 970.
        uint32_t dx = uint32_t(start - img.anchorX) & 0x3FF, dy = uint32_t(y - img.anchorY) & 0x3FF;
        // dx goes in bits 22 to 31, dy in bits 12 to 21 and the run length in the low 12 bits.
        out.U32((dx << 22) | (dy << 12) | uint32_t(x - start));
        for (int i = start; i < x; ++i)
          out.U8(uint8_t(img.index[size_t(y) * size_t(img.width) + size_t(i)]));
      }
    }
    out.U32(0x7FFF7FFF);
  }
  return out.Take();
}

}  // namespace kv::artgen
