#pragma once
// Pictures read from the install's own files (the tutorial pages' TGA files) for windows.
#include <optional>
#include <string>

#include "gumps/bitmap.h"
#include "platform/message_box.h"

namespace kv::app {

// `name` relative to the install; nothing when the file is missing or not a TGA picture of
// that size (an unsupported kind of TGA says so in a box first).
std::optional<gumps::Bitmap> ReadInstallPicture(const std::string& installDir,
                                                const std::string& name, int width, int height,
                                                platform::MessageBoxes& boxes);

}  // namespace kv::app
