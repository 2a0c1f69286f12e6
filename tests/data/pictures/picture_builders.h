#pragma once
// Encoders of the picture formats, for building small fixtures in tests, fuzz seeds
// and benchmarks.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/bytes.h"

namespace kv::test {

using ByteVector = std::vector<uint8_t>;

inline void Put16(ByteVector& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
inline void Put32(ByteVector& b, uint32_t v) {
  Put16(b, uint16_t(v));
  Put16(b, uint16_t(v >> 16));
}

struct StaticRunSpec {
  uint16_t skip;
  std::vector<uint16_t> pixels;
};
using StaticRowSpec = std::vector<StaticRunSpec>;

// A static art record: header, size, line starts, then each row's runs and end marker.
inline ByteVector EncodeStaticArt(int width, const std::vector<StaticRowSpec>& rows) {
  ByteVector words;  // the rows, counted in 16-bit words for the line starts
  std::vector<uint16_t> starts;
  for (const StaticRowSpec& row : rows) {
    starts.push_back(uint16_t(words.size() / 2));
    for (const StaticRunSpec& run : row) {
      Put16(words, run.skip);
      Put16(words, uint16_t(run.pixels.size()));
      for (uint16_t p : run.pixels) Put16(words, p);
    }
    Put16(words, 0);
    Put16(words, 0);
  }
  ByteVector b;
  Put32(b, uint32_t(words.size() / 2));
  Put16(b, uint16_t(width));
  Put16(b, uint16_t(rows.size()));
  for (uint16_t s : starts) Put16(b, s);
  b.insert(b.end(), words.begin(), words.end());
  return b;
}

// Static art from a full image, 0 pixels becoming gaps between runs.
inline ByteVector EncodeStaticImage(int width, int height, const std::vector<uint16_t>& image) {
  std::vector<StaticRowSpec> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    int x = 0, end = 0;
    while (x < width) {
      if (image[size_t(y * width + x)] == 0) {
        ++x;
        continue;
      }
      StaticRunSpec run{uint16_t(x - end), {}};
      while (x < width && image[size_t(y * width + x)] != 0)
        run.pixels.push_back(image[size_t(y * width + x++)]);
      end = x;
      rows[size_t(y)].push_back(std::move(run));
    }
  }
  return EncodeStaticArt(width, rows);
}

using GumpRowSpec = std::vector<std::pair<uint16_t, uint16_t>>;  // (colour, length)

// A gump record (row offsets in u32 units, then u32 runs) and the `extra` of its size.
inline ByteVector EncodeGump(const std::vector<GumpRowSpec>& rows) {
  ByteVector b;
  uint32_t offset = uint32_t(rows.size());
  for (const GumpRowSpec& row : rows) {
    Put32(b, offset);
    offset += uint32_t(row.size());
  }
  for (const GumpRowSpec& row : rows)
    for (auto [colour, length] : row) Put32(b, uint32_t(colour) | (uint32_t(length) << 16));
  return b;
}
inline int32_t GumpExtra(int width, int height) {
  return int32_t((uint32_t(width) << 16) | uint32_t(height));
}

struct AnimRunSpec {
  int dx, dy;
  std::vector<uint8_t> indices;
};
struct AnimFrameSpec {
  int16_t centreX = 0, centreY = 0, width = 0, height = 0;
  std::vector<AnimRunSpec> runs = {};
  bool missing = false;
};

inline uint32_t AnimRunHeader(int dx, int dy, int count) {
  return (uint32_t(dx & 0x3FF) << 22) | (uint32_t(dy & 0x3FF) << 12) | uint32_t(count & 0xFFF);
}

inline ByteVector EncodeAnimEntry(const std::vector<uint16_t>& palette,
                                  const std::vector<AnimFrameSpec>& frames) {
  ByteVector b;
  for (size_t i = 0; i < 256; ++i) Put16(b, i < palette.size() ? palette[i] : 0);
  Put32(b, uint32_t(frames.size()));
  ByteVector body;
  const size_t tableBytes = 4 + 4 * frames.size();
  std::vector<uint32_t> offsets;
  for (const AnimFrameSpec& f : frames) {
    if (f.missing) {
      offsets.push_back(0);
      continue;
    }
    offsets.push_back(uint32_t(tableBytes + body.size()));
    for (int16_t v : {f.centreX, f.centreY, f.width, f.height}) Put16(body, uint16_t(v));
    for (const AnimRunSpec& r : f.runs) {
      Put32(body, AnimRunHeader(r.dx, r.dy, int(r.indices.size())));
      body.insert(body.end(), r.indices.begin(), r.indices.end());
    }
    Put32(body, 0x7FFF7FFF);
  }
  for (uint32_t o : offsets) Put32(b, o);
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

struct GlyphSpec {
  uint8_t width = 0, height = 0, descent = 0;
  uint16_t colour = 0x7FFF;  // every pixel
};

// The 224 glyphs of a font without its header byte; codes not in `glyphs` are empty.
inline ByteVector EncodeFontGlyphs(const std::vector<std::pair<uint8_t, GlyphSpec>>& glyphs) {
  ByteVector b;
  for (int code = 32; code < 256; ++code) {
    GlyphSpec g;
    for (const auto& [c, spec] : glyphs)
      if (c == code) g = spec;
    b.push_back(g.width);
    b.push_back(g.height);
    b.push_back(g.descent);
    for (int i = 0; i < g.width * g.height; ++i) Put16(b, g.colour);
  }
  return b;
}

struct UnicodeGlyphSpec {
  uint16_t code;
  int8_t xOffset, yOffset;
  std::vector<std::string> rows;  // '#' = set bit; all rows one width
};

inline ByteVector EncodeUnicodeFont(const std::vector<UnicodeGlyphSpec>& glyphs) {
  ByteVector b(65536 * 4, 0);
  for (const UnicodeGlyphSpec& g : glyphs) {
    uint32_t offset = uint32_t(b.size());
    for (int i = 0; i < 4; ++i) b[4 * size_t(g.code) + size_t(i)] = uint8_t(offset >> (8 * i));
    int width = g.rows.empty() ? 0 : int(g.rows[0].size());
    b.push_back(uint8_t(g.xOffset));
    b.push_back(uint8_t(g.yOffset));
    b.push_back(uint8_t(width));
    b.push_back(uint8_t(g.rows.size()));
    for (const std::string& row : g.rows) {
      ByteVector bits(size_t((width + 7) / 8), 0);
      for (int x = 0; x < width; ++x)
        if (row[size_t(x)] == '#') bits[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
      b.insert(b.end(), bits.begin(), bits.end());
    }
  }
  return b;
}

// A TGA header of the given type and depth, followed by the caller's pixel bytes.
inline ByteVector EncodeTgaHeader(uint8_t type, int width, int height, uint8_t bits,
                                  uint8_t idLength = 0, uint8_t colourMapType = 0) {
  ByteVector b{idLength, colourMapType, type, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Put16(b, uint16_t(width));
  Put16(b, uint16_t(height));
  b.push_back(bits);
  b.push_back(0);
  b.insert(b.end(), idLength, 'i');
  return b;
}

}  // namespace kv::test
