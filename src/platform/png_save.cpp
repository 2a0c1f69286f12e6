// Screenshots and golden images: a 16-bit surface written as an 8-bit RGB PNG.
#include <png.h>

#include <csetjmp>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/files.h"

namespace kv::platform {
namespace {

// Widens a 5- or 6-bit channel to 8 bits so that full intensity stays 255.
uint8_t Expand5(unsigned v) { return uint8_t((v << 3) | (v >> 2)); }
// Copying the top bits into the low bits maps 63 to 255 and 0 to 0; e.g. 32 becomes 128 | 2 = 130.
uint8_t Expand6(unsigned v) { return uint8_t((v << 2) | (v >> 4)); }

// Packs the pixels into tightly packed RGB, three bytes per pixel, reading each source row through
// Row(y). RGB565 has a 6-bit green; the other format is read as 5-5-5 from bits 14 to 0, and the
// top bit is ignored.
void ToRgb(const Surface16& surface, std::vector<uint8_t>& rgb) {
  rgb.resize(size_t(surface.width) * size_t(surface.height) * 3);
  uint8_t* out = rgb.data();
  for (int y = 0; y < surface.height; ++y) {
    const uint16_t* row = surface.Row(y);
    for (int x = 0; x < surface.width; ++x) {
      unsigned p = row[x];
      if (surface.format == PixelFormat::RGB565) {
        *out++ = Expand5((p >> 11) & 31);
        *out++ = Expand6((p >> 5) & 63);
      } else {
        *out++ = Expand5((p >> 10) & 31);
        *out++ = Expand5((p >> 5) & 31);
      }
      *out++ = Expand5(p & 31);
    }
  }
}

// Rejects empty or wrongly sized surfaces before ToRgb reads them. The pixels must hold a full
// pitch for every row but the last, plus width for the last row; e.g. width 3, pitch 4 and height
// 2 need 4 + 3 = 7 pixels.
bool SurfaceIsConsistent(const Surface16& surface) {
  if (surface.width <= 0 || surface.height <= 0 || surface.pitch < surface.width) return false;
  size_t needed = size_t(surface.pitch) * size_t(surface.height - 1) + size_t(surface.width);
  return surface.pixels.size() >= needed;
}

// libpng's write callback: appends the encoded bytes to the std::string that was given as the io
// pointer.
void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

// There is nothing to flush, because the output goes to memory.
void NoFlush(png_structp) {}

// Only plain locals live in this frame: libpng leaves it through longjmp on errors.
bool EncodePng(int width, int height, png_bytep* rows, std::string* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Any later libpng error jumps back here, and both structures are freed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, AppendToString, NoFlush);
  // 8 bits per channel, RGB, no interlace, matching the rows that ToRgb built.
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool SaveSurfacePng(const Surface16& surface, const std::string& path) {
  if (!SurfaceIsConsistent(surface)) return false;
  std::vector<uint8_t> rgb;
  ToRgb(surface, rgb);
  // The row pointers point into rgb, so rgb must stay alive until encoding ends.
  std::vector<png_bytep> rows(size_t(surface.height));
  size_t stride = size_t(surface.width) * 3;
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = rgb.data() + y * stride;
  std::string encoded;
  if (!EncodePng(surface.width, surface.height, rows.data(), &encoded)) return false;
  // Encoding happens in memory first, so a failed encode returns before the file is touched at
  // all.
  return WriteFileAtomically(path, encoded);
}

}  // namespace kv::platform
