#pragma once
// The small TGA reader of the tutorial pictures: true-colour images, uncompressed
// (type 2) or run-length (type 10), 24 or 16 bits per pixel, stored bottom-up.
#include <cstdint>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "data/color.h"
#include "platform/message_box.h"

namespace kv::data {

// Fills `pixels` with width x height screen pixels, top row first. A size other than
// the expected one fails silently; an unsupported type or depth shows "Invalid TGA
// file." first. A file that ends early fails. Black becomes the colour (8, 8, 8).
bool ReadTga(Bytes file, int expectedWidth, int expectedHeight, PixelFormat format,
             std::vector<uint16_t>& pixels, platform::MessageBoxes& boxes);
bool ReadTgaFile(const std::string& path, int expectedWidth, int expectedHeight, PixelFormat format,
                 std::vector<uint16_t>& pixels, platform::MessageBoxes& boxes);

}  // namespace kv::data
