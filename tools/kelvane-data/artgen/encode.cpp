/*
 * Turns canvases into the byte layouts of land, static, gump and texture entries, converting each
 * one through To555 first. Land keeps only its diamond pixels. Statics become runs that skip
 * transparent gaps, each row indexed by a 16-bit line table. Gumps become colour runs behind a
 * 32-bit row offset table. Textures are raw pixels. Land and texture have no transparency, so
 * colour 0 is written as 1.
 */
#include "encode.h"

#include <stdexcept>

#include "byte_sink.h"

namespace kv::artgen {

bool InLandDiamond(int x, int y) {
  if (y < 0 || y >= kLandSize) return false;
  // Rows 0..21 widen by two pixels each, and rows 22..43 narrow again. y 0 gives start 21, count
  // 2; y 21 and y 22 give start 0, count 44; y 43 gives start 21, count 2. The total is 4 * (1 +
  // ... + 22) = 1012.
  int start = y < 22 ? 21 - y : y - 22;
  int count = y < 22 ? 2 * (y + 1) : 2 * (kLandSize - y);
  return x >= start && x < start + count;
}

std::vector<uint8_t> EncodeLand(const Canvas& tile) {
  ByteSink out;
  std::vector<uint16_t> px = tile.To555();
  for (int y = 0; y < kLandSize; ++y) {
    int start = y < 22 ? 21 - y : y - 22;
    int count = y < 22 ? 2 * (y + 1) : 2 * (kLandSize - y);
    for (int x = start; x < start + count; ++x) {
      uint16_t p = px[size_t(y) * size_t(tile.Width()) + size_t(x)];
      out.U16(p ? p : 1);  // land has no transparency
    }
  }
  return out.Take();
}

std::vector<uint8_t> EncodeStatic(const Canvas& art) {
  int w = art.Width(), h = art.Height();
  if (w < 1 || h < 1 || w > 0xFFFF || h > 0xFFFF) throw std::invalid_argument("static art size");
  std::vector<uint16_t> px = art.To555();
  std::vector<uint16_t> rows;  // run words of every row
  std::vector<uint16_t> lineStart(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    // Line table entries are 16-bit word offsets into the run stream, so a stream grown past
    // 0xFFFF words is rejected.
    lineStart[size_t(y)] = uint16_t(rows.size());
    if (rows.size() > 0xFFFF) throw std::invalid_argument("static art too large");
    const uint16_t* row = px.data() + size_t(y) * size_t(w);
    int x = 0, end = 0;
    while (x < w) {
      while (x < w && row[x] == 0) ++x;
      if (x >= w) break;
      int start = x;
      while (x < w && row[x] != 0) ++x;
      // A run is its gap from the end of the previous run, its length, and then its pixels. Row
      // 0,0,A,B,0,C gives 2,2,A,B then 1,1,C.
      rows.push_back(uint16_t(start - end));
      rows.push_back(uint16_t(x - start));
      rows.insert(rows.end(), row + start, row + x);
      end = x;
    }
    // A 0,0 pair ends every row, so an empty row is that pair alone.
    rows.push_back(0);
    rows.push_back(0);
  }
  ByteSink out;
  // The header gives the run data size in bytes, then width and height, then the line table.
  out.U32(uint32_t(rows.size() * 2));
  out.U16(uint16_t(w));
  out.U16(uint16_t(h));
  for (uint16_t s : lineStart) out.U16(s);
  for (uint16_t v : rows) out.U16(v);
  return out.Take();
}

GumpEntry EncodeGump(const Canvas& art) {
  int w = art.Width(), h = art.Height();
  if (w < 1 || h < 1 || w > 0x7FFF || h > 0xFFFF) throw std::invalid_argument("gump size");
  std::vector<uint16_t> px = art.To555();
  // The first h words are placeholders for the table. Each row's offset counts those words too, so
  // with h = 2, row 0 starts at word 2.
  std::vector<uint32_t> words(size_t(h), 0);  // the row offset table, filled below
  for (int y = 0; y < h; ++y) {
    words[size_t(y)] = uint32_t(words.size());
    const uint16_t* row = px.data() + size_t(y) * size_t(w);
    int x = 0;
    while (x < w) {
      int start = x;
      while (x < w && row[x] == row[start] && x - start < 0xFFFF) ++x;
      // Each word packs length << 16 | colour, and transparent pixels form runs like any other
      // colour.
      words.push_back((uint32_t(x - start) << 16) | row[start]);
    }
  }
  ByteSink out;
  for (uint32_t v : words) out.U32(v);
  // The width limit of 0x7FFF keeps this packed value non-negative as an int32.
  return GumpEntry{out.Take(), int32_t((uint32_t(w) << 16) | uint32_t(h))};
}

GumpEntry EncodeTexture(const Canvas& texture) {
  int s = texture.Width();
  if ((s != 64 && s != 128) || texture.Height() != s) throw std::invalid_argument("texture size");
  ByteSink out;
  for (uint16_t p : texture.To555()) out.U16(p ? p : 1);
  return GumpEntry{out.Take(), s == 128 ? 1 : 0};
}

}  // namespace kv::artgen
