/*
 * Reads an uncompressed or run-length true-colour TGA into 16-bit screen pixels. ReadHeader runs
 * first, then ReadPixels fills a bottom-up stream, and then ReadTga flips the rows and replaces
 * black. ReadTgaFile only loads the file before calling ReadTga.
 */
#include "data/tga.h"

#include <algorithm>

#include "platform/files.h"

namespace kv::data {

namespace {

constexpr size_t kHeaderBytes = 18;
constexpr uint8_t kTypeTrueColour = 2;
constexpr uint8_t kTypeTrueColourRle = 10;

struct TgaHeader {
  uint8_t idLength, colourMapType, imageType, bitsPerPixel;
  int width, height;
};

TgaHeader ReadHeader(Reader& r) {
  TgaHeader h{};
  h.idLength = r.U8();
  h.colourMapType = r.U8();
  h.imageType = r.U8();
  // Skips the colour-map specification and the x and y origin, 5 + 4 bytes.
  r.Skip(9);
  h.width = r.U16();
  h.height = r.U16();
  h.bitsPerPixel = r.U8();
  // Skips the image descriptor byte; ReadTga always treats the rows as stored bottom-up.
  r.Skip(1);
  return h;
}

// Reads one stored pixel; pure black is 0, a non-black pixel too dark for 5 bits is 1.
uint16_t ReadPixel(Reader& r, int bitsPerPixel, PixelFormat format) {
  // 16-bit pixels are returned as stored, with no conversion to `format`.
  if (bitsPerPixel == 16) return r.U16();
  uint8_t blue = r.U8(), green = r.U8(), red = r.U8();
  if ((red | green | blue) == 0) return 0;
  // 24-bit pixels arrive as blue, green, red and lose their low 3 bits. If the result is 0, it
  // becomes 1, so that 0 stays reserved for pure black.
  uint16_t p = MakeColour(red >> 3, green >> 3, blue >> 3, format);
  return p ? p : 1;
}

bool ReadPixels(Reader& r, const TgaHeader& h, PixelFormat format, std::vector<uint16_t>& stream) {
  const size_t total = size_t(h.width) * size_t(h.height);
  stream.clear();
  stream.reserve(total);
  if (h.imageType == kTypeTrueColour) {
    while (stream.size() < total && r.ok()) stream.push_back(ReadPixel(r, h.bitsPerPixel, format));
    return r.ok();
  }
  while (stream.size() < total) {
    uint8_t packet = r.U8();
    // A packet's low 7 bits plus one give 1 to 128 pixels, clamped to the pixels still missing.
    size_t count = std::min<size_t>((packet & 0x7F) + 1, total - stream.size());
    // With the high bit set, one pixel is repeated count times; with it clear, count pixels are
    // stored one after another.
    if (packet & 0x80) {
      uint16_t p = ReadPixel(r, h.bitsPerPixel, format);
      stream.insert(stream.end(), count, p);
    } else {
      for (size_t i = 0; i < count; ++i) stream.push_back(ReadPixel(r, h.bitsPerPixel, format));
    }
    if (!r.ok()) return false;
  }
  return true;
}

}  // namespace

bool ReadTga(Bytes file, int expectedWidth, int expectedHeight, PixelFormat format,
             std::vector<uint16_t>& pixels, platform::MessageBoxes& boxes) {
  Reader r(file, Endian::Little);
  TgaHeader h = ReadHeader(r);
  if (!r.ok()) return false;
  if (h.width != expectedWidth || h.height != expectedHeight) return false;
  const bool supportedType = h.imageType == kTypeTrueColour || h.imageType == kTypeTrueColourRle;
  if (h.colourMapType != 0 || !supportedType || (h.bitsPerPixel != 24 && h.bitsPerPixel != 16)) {
    boxes.Show("Invalid TGA file.", "Error", platform::MessageIcon::Error);
    return false;
  }
  // The pixel data follows the 18-byte header and the image ID field.
  r.Seek(kHeaderBytes + h.idLength);
  std::vector<uint16_t> stream;
  if (!ReadPixels(r, h, format, stream)) return false;

  const uint16_t black = MakeColour(8, 8, 8, format);
  pixels.assign(stream.size(), 0);
  for (int y = 0; y < h.height; ++y) {
    // Output row y takes stored row height - 1 - y, which flips the bottom-up image.
    const uint16_t* source = stream.data() + size_t(h.height - 1 - y) * size_t(h.width);
    uint16_t* row = pixels.data() + size_t(y) * size_t(h.width);
    // Zero pixels become the (8, 8, 8) colour.
    for (int x = 0; x < h.width; ++x) row[x] = source[x] ? source[x] : black;
  }
  return true;
}

bool ReadTgaFile(const std::string& path, int expectedWidth, int expectedHeight, PixelFormat format,
                 std::vector<uint16_t>& pixels, platform::MessageBoxes& boxes) {
  auto bytes = platform::ReadWholeFile(path);
  return bytes && ReadTga(*bytes, expectedWidth, expectedHeight, format, pixels, boxes);
}

}  // namespace kv::data
