/*
 * Turns pictures of 15-bit colour pixels into PNG files, and lays many pictures out on one contact
 * sheet. SavePicturePng widens each 5-bit channel to 8 bits and gives pixel value 0 full
 * transparency. It then points one row pointer at each row of the RGBA buffer and hands them to
 * EncodeRgba. EncodeRgba runs libpng with an in-memory writer, and the encoded bytes go to an
 * atomic file write. ContactSheet works in two passes: it places every picture in rows, then
 * paints each one onto a sheet filled with a ground colour.
 */
#include <png.h>

#include <algorithm>
#include <cstdio>

#include "picture.h"
#include "platform/files.h"

namespace kv::artgen {
namespace {

// Copies the top bits into the freed low bits so the full range is used: 0 stays 0, 31 gives 248|7
// = 255, and 16 gives 128|4 = 132.
uint8_t Expand5(unsigned v) { return uint8_t((v << 3) | (v >> 2)); }

// libpng calls this for each encoded chunk; the io pointer is the std::string handed to
// png_set_write_fn, so the whole PNG collects in memory.
void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}
void NoFlush(png_structp) {}

// Only plain locals live in this frame: libpng leaves it through longjmp on errors.
bool EncodeRgba(int width, int height, png_bytep* rows, std::string* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // setjmp returns nonzero when a later libpng call fails and jumps back here; that path frees the
  // structs and reports failure instead of writing a partial file.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, out, AppendToString, NoFlush);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool SavePicturePng(const Picture& picture, const std::string& path) {
  if (picture.width <= 0 || picture.height <= 0) return false;
  std::vector<uint8_t> rgba(size_t(picture.width) * size_t(picture.height) * 4);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    // Bits 10..14 are red, 5..9 green and 0..4 blue. Only the exact value 0 gets alpha 0, so pure
    // black cannot be opaque.
    unsigned p = picture.pixels[i];
    rgba[4 * i + 0] = Expand5((p >> 10) & 31);
    rgba[4 * i + 1] = Expand5((p >> 5) & 31);
    rgba[4 * i + 2] = Expand5(p & 31);
    rgba[4 * i + 3] = p ? 255 : 0;
  }
  // Each pointer starts a row of width * 4 bytes in the single rgba buffer, which must outlive the
  // encoding.
  std::vector<png_bytep> rows(size_t(picture.height));
  for (int y = 0; y < picture.height; ++y)
    rows[size_t(y)] = rgba.data() + size_t(y) * size_t(picture.width) * 4;
  std::string encoded;
  if (!EncodeRgba(picture.width, picture.height, rows.data(), &encoded)) return false;
  return platform::WriteFileAtomically(path, encoded);
}

Picture ContactSheet(const std::vector<Picture>& pictures, int maxWidth) {
  constexpr int kGap = 6;
  constexpr uint16_t kGround = (12 << 10) | (12 << 5) | 13;
  constexpr uint16_t kFrame = (7 << 10) | (7 << 5) | 8;
  // First pass: place every picture.
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  int x = kGap, y = kGap, rowHeight = 0, width = 0;
  for (const Picture& p : pictures) {
    // Wraps to a new row when the picture would pass maxWidth, unless it is first in its row. A
    // picture wider than maxWidth therefore sits alone in a row. Example, maxWidth 100 with
    // 40-wide pictures: x = 6, then 52 (52 + 40 + 6 = 98 fits), then 98 + 46 > 100 wraps.
    if (x > kGap && x + p.width + kGap > maxWidth) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    places.push_back({x, y});
    x += p.width + kGap;
    width = std::max(width, x);
    rowHeight = std::max(rowHeight, p.height);
  }
  Picture sheet;
  sheet.name = "sheet";
  // The max with 1 keeps the sheet non-empty when there are no pictures; the height adds the last
  // row and a bottom gap.
  sheet.Resize(std::max(width, 1), std::max(y + rowHeight + kGap, 1));
  std::fill(sheet.pixels.begin(), sheet.pixels.end(), kGround);
  for (size_t i = 0; i < pictures.size(); ++i) {
    const Picture& p = pictures[i];
    for (int py = 0; py < p.height; ++py) {
      uint16_t* out = sheet.Row(places[i].y + py) + places[i].x;
      const uint16_t* in = p.pixels.data() + size_t(py) * size_t(p.width);
      // Transparent pixels take the darker frame colour, so each picture's box shows against the
      // ground.
      for (int px = 0; px < p.width; ++px) out[px] = in[px] ? in[px] : kFrame;
    }
  }
  return sheet;
}

}  // namespace kv::artgen
