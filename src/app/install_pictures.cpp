/*
 * Reads a TGA picture from the install directory as 5-5-5 pixels and puts it in a window bitmap of
 * the asked size, giving nothing when the read fails.
 */
#include "app/install_pictures.h"

#include <vector>

#include "data/tga.h"
#include "platform/files.h"

namespace kv::app {

std::optional<gumps::Bitmap> ReadInstallPicture(const std::string& installDir,
                                                const std::string& name, int width, int height,
                                                platform::MessageBoxes& boxes) {
  std::vector<uint16_t> pixels;
  // Windows keep 5-5-5 pictures; the screen's format is applied when they are drawn.
  if (!data::ReadTgaFile(platform::JoinPath(installDir, name), width, height,
                         platform::PixelFormat::RGB555, pixels, boxes)) {
    return std::nullopt;
  }
  gumps::Bitmap picture(width, height);
  // A pixel count that differs from the new bitmap's is refused rather than moved into it.
  if (pixels.size() != picture.pixels.size()) return std::nullopt;
  picture.pixels = std::move(pixels);
  return picture;
}

}  // namespace kv::app
