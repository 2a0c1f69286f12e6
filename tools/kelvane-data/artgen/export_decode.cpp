/*
 * Decodes entries of the data files into Pictures of 555 pixels for the export command, through
 * the data library's parsers. IndexedPair holds an index file with its data file and hands out
 * views of single entries. A decoder returns nullopt or an empty list when its parser rejects the
 * input. Animation frames are cropped around their anchor, and fonts and hues are laid out as
 * sheets.
 */
#include "export_decode.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "data/animation.h"
#include "data/art.h"
#include "data/font_ascii.h"
#include "data/font_unicode.h"
#include "data/gump_art.h"
#include "data/hues.h"
#include "data/texture_map.h"
#include "platform/files.h"

namespace kv::artgen {

bool IndexedPair::Load(const std::string& home, const std::string& indexName,
                       const std::string& dataName) {
  auto index = platform::ReadWholeFile(platform::JoinPath(home, indexName));
  auto data = platform::ReadWholeFile(platform::JoinPath(home, dataName));
  // If either file is missing, it returns false and keeps whatever was loaded before.
  if (!index || !data) return false;
  index_ = std::move(*index);
  data_ = std::move(*data);
  return true;
}

Bytes IndexedPair::Entry(uint32_t n, int32_t* extra) const {
  // Each index record is 12 bytes: offset, length and extra, read little-endian. Entry 3 is bytes
  // 36..47, and entries past the end give an empty view.
  if (size_t(n) * 12 + 12 > index_.size()) return {};
  const uint8_t* rec = index_.data() + size_t(n) * 12;
  int32_t offset = int32_t(LoadLE32(rec)), length = int32_t(LoadLE32(rec + 4));
  if (extra) *extra = int32_t(LoadLE32(rec + 8));
  // Negative offsets, non-positive lengths and entries running past the data are rejected. The sum
  // is taken in 64 bits so it cannot overflow.
  if (offset < 0 || length <= 0 || uint64_t(offset) + uint64_t(length) > data_.size()) return {};
  // The view points into data_, so it is valid only while this pair lives and is not reloaded.
  return Bytes(data_.data() + offset, size_t(length));
}

std::optional<Picture> DecodeLand(Bytes entry) {
  auto land = data::LandArt::Parse(entry);
  if (!land) return std::nullopt;
  Picture p;
  p.Resize(data::kLandArtSize, data::kLandArtSize);
  p.pixels = land->Expand();
  return p;
}

std::optional<Picture> DecodeStatic(Bytes entry) {
  auto art = data::StaticArt::Decode(entry);
  if (!art || art->width() <= 0 || art->height() <= 0) return std::nullopt;
  Picture p;
  p.Resize(art->width(), art->height());
  for (int y = 0; y < art->height(); ++y)
    for (const data::StaticArtRun& run : art->Row(y))
      std::copy_n(art->RunPixels(run), run.count, p.Row(y) + run.x);
  return p;
}

std::optional<Picture> DecodeGump(Bytes entry, int32_t extra) {
  auto gump = data::GumpArt::Parse(entry, extra);
  if (!gump) return std::nullopt;
  Picture p;
  p.Resize(gump->width(), gump->height());
  for (int y = 0; y < gump->height(); ++y) gump->ExpandRow(y, p.Row(y));
  return p;
}

std::optional<Picture> DecodeTexture(Bytes entry, int32_t extra) {
  auto tex = data::TextureMap::Parse(entry, extra);
  if (!tex) return std::nullopt;
  Picture p;
  p.Resize(tex->size(), tex->size());
  for (int y = 0; y < tex->size(); ++y) tex->ReadRow(y, p.Row(y));
  return p;
}

std::vector<Picture> DecodeAnimation(Bytes entry, bool mirrored) {
  std::vector<Picture> frames;
  auto anim = data::AnimEntry::Parse(entry);
  if (!anim) return frames;
  for (uint32_t f = 0; f < anim->frameCount(); ++f) {
    auto frame = anim->Frame(f);
    if (!frame) continue;
    // Bounds of the runs around an anchor at (0, 0).
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    data::AnimRun run;
    for (auto it = frame->Runs(); it.Next(run);) {
      // RunLeft gives the run's leftmost column for an anchor at the origin, taking mirroring into
      // account.
      int x0 = data::RunLeft(run, {0, 0}, mirrored);
      left = std::min(left, x0);
      right = std::max(right, x0 + run.count);
      top = std::min(top, run.dy);
      bottom = std::max(bottom, run.dy + 1);
    }
    Picture p;
    // A frame with no runs becomes a 1 x 1 picture.
    if (left == INT_MAX) {
      p.Resize(1, 1);
    } else {
      // The bounds are widened to take in the anchor pixel. Runs over x -5..7 and dy -40..-1 give
      // left -5, top -40, right 8, bottom 1, so a 13 x 41 picture with its anchor at (5, 40).
      left = std::min(left, 0);
      top = std::min(top, 0);
      right = std::max(right, 1);
      bottom = std::max(bottom, 1);
      p.Resize(right - left, bottom - top);
      for (auto it = frame->Runs(); it.Next(run);) {
        int x0 = data::RunLeft(run, {0, 0}, mirrored) - left;
        uint16_t* row = p.Row(run.dy - top);
        for (int i = 0; i < run.count; ++i) {
          // A mirrored run is laid down right to left from its left edge.
          int x = mirrored ? x0 + run.count - 1 - i : x0 + i;
          uint16_t c = anim->palette()[run.pixels[i]];
          // Colour 0 is written as 1, so black palette entries stay opaque.
          row[x] = c ? c : 1;
        }
      }
      p.anchorX = -left;
      p.anchorY = -top;
    }
    p.name = "f" + std::to_string(f);
    frames.push_back(std::move(p));
  }
  return frames;
}

std::vector<Picture> DecodeAsciiFonts(Bytes file, int first, int last) {
  std::vector<Picture> sheets;
  data::AsciiFonts fonts;
  fonts.Load(file);
  // The font range is clamped to the fonts that exist.
  for (int f = std::max(first, 0); f <= std::min(last, data::kAsciiFontCount - 1); ++f) {
    const data::AsciiFont* font = fonts.Font(f);
    if (!font) continue;
    int cellW = 1, cellH = 1;
    // Codes 32..255 are 224 glyphs, 16 per row, which makes the 14 rows of gridHeight. Each cell
    // is the largest glyph plus a 1-pixel margin on every side.
    for (int code = 32; code < 256; ++code) {
      const data::Glyph* g = font->GlyphFor(uint8_t(code));
      cellW = std::max(cellW, g->width + 2);
      cellH = std::max(cellH, g->height + 2);
    }
    // The glyph grid, then a line of text as the client would lay it out.
    constexpr std::string_view kSample =
        "Kelvane Online: the quick brown fox jumps over the lazy dog, 1.25.35";
    data::TextMetrics line = data::MeasureText(*font, kSample);
    Picture p;
    p.name = "font_" + std::to_string(f);
    int gridHeight = cellH * 14;
    // The width fits either the grid or the sample line plus 2 pixels on each side.
    p.Resize(std::max(cellW * 16, line.width + 4), gridHeight + line.height + 6);
    for (int code = 32; code < 256; ++code) {
      const data::Glyph* g = font->GlyphFor(uint8_t(code));
      int cx = ((code - 32) % 16) * cellW + 1, cy = ((code - 32) / 16) * cellH + 1;
      for (int y = 0; y < g->height; ++y)
        for (int x = 0; x < g->width; ++x)
          p.Row(cy + y)[cx + x] = g->pixels[size_t(y) * size_t(g->width) + size_t(x)];
    }
    // The sample line starts 3 pixels below the grid.
    int pen = 2, baseline = gridHeight + 3 + line.baseline;
    for (unsigned char ch : kSample) {
      const data::Glyph* g = font->GlyphFor(ch);
      // Drawing of the sample stops at the first character with no glyph or zero width.
      if (!g || g->width == 0) break;
      // The glyph's bottom row, top + height - 1, lands descent rows below the baseline.
      int top = baseline - g->height + g->descent + 1;
      for (int y = 0; y < g->height; ++y)
        for (int x = 0; x < g->width; ++x) {
          uint16_t c = g->pixels[size_t(y) * size_t(g->width) + size_t(x)];
          if (c && top + y >= 0 && top + y < p.height && pen + x < p.width)
            p.Row(top + y)[pen + x] = c;
        }
      pen += g->width;
    }
    sheets.push_back(std::move(p));
  }
  return sheets;
}

std::optional<Picture> DecodeUnicodeFont(Bytes file) {
  data::UnicodeFont font(file);
  std::vector<uint16_t> codes;
  // 0x21..0x24F, 0x391..0x3C9 and 0x410..0x44F make 559 + 57 + 64 = 680 codes, so 22 rows of 32 in
  // a 640 x 440 picture.
  for (uint16_t c = 0x21; c < 0x250; ++c) codes.push_back(c);
  for (uint16_t c = 0x391; c < 0x3CA; ++c) codes.push_back(c);
  for (uint16_t c = 0x410; c < 0x450; ++c) codes.push_back(c);
  constexpr int kCell = 20, kColumns = 32;
  Picture p;
  p.Resize(kCell * kColumns, kCell * int((codes.size() + kColumns - 1) / kColumns));
  for (size_t i = 0; i < codes.size(); ++i) {
    auto g = font.Glyph(codes[i]);
    if (!g) continue;
    int cx = int(i % kColumns) * kCell + 2, cy = int(i / kColumns) * kCell + 2;
    for (int y = 0; y < g->height; ++y)
      for (int x = 0; x < g->width; ++x) {
        int px = cx + g->xOffset + x, py = cy + g->yOffset + y;
        // Set bits are drawn in white at the glyph's offsets, clipped to the picture.
        if (g->Bit(x, y) && px >= 0 && py >= 0 && px < p.width && py < p.height)
          p.Row(py)[px] = 0x7FFF;
      }
  }
  return p;
}

std::optional<Picture> DecodeHues(Bytes file, int first, int last) {
  data::HueTable hues;
  hues.Load(file);
  // Hue numbers are clamped to 1..kHueCount.
  first = std::max(first, 1);
  last = std::min(last, data::kHueCount);
  if (last < first) return std::nullopt;
  constexpr int kSwatch = 4, kPerRow = 10;
  int count = last - first + 1;
  Picture p;
  // Each of the 32 ramp colours is 2 pixels wide, so 64 pixels in a 68-pixel slot. Ten slots make
  // 680 pixels, and each row is 4 pixels plus a 1-pixel gap, so 25 hues give 3 rows and 15 pixels.
  p.Resize(kPerRow * (32 + 2) * kSwatch / 2, ((count + kPerRow - 1) / kPerRow) * (kSwatch + 1));
  for (int i = 0; i < count; ++i) {
    const uint16_t* ramp = hues.Ramp(uint16_t(first + i));
    int x0 = (i % kPerRow) * 34 * kSwatch / 2, y0 = (i / kPerRow) * (kSwatch + 1);
    for (int c = 0; c < 32; ++c)
      for (int dy = 0; dy < kSwatch; ++dy)
        for (int dx = 0; dx < kSwatch / 2; ++dx)
          p.Row(y0 + dy)[x0 + c * kSwatch / 2 + dx] = ramp[c];
  }
  return p;
}

}  // namespace kv::artgen
