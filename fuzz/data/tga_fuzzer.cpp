// TGA files, asked for exactly the size their header states.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/tga.h"

namespace {
// Discards every message ReadTga is given to show, so a bad file only returns.
class QuietBoxes : public kv::platform::MessageBoxes {
 public:
  void Show(std::string_view, std::string_view, kv::platform::MessageIcon) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 18) return 0;
  // Width and height are the little-endian u16 fields at bytes 12 and 14 of the 18-byte header.
  const int width = kv::LoadLE16(data + 12), height = kv::LoadLE16(data + 14);
  // Above 1 << 20 pixels, e.g. 1024 x 1025, the input is skipped to keep each run's buffer small.
  if (size_t(width) * size_t(height) > 1 << 20) return 0;
  QuietBoxes boxes;
  std::vector<uint16_t> pixels;
  for (auto format : {kv::platform::PixelFormat::RGB555, kv::platform::PixelFormat::RGB565})
    kv::data::ReadTga(kv::Bytes(data, size), width, height, format, pixels, boxes);
  return 0;
}
