#include "text/language_file.h"

#include "platform/files.h"

namespace kv::text {

std::optional<std::vector<uint8_t>> ReadLanguageFile(const std::string& path, TextErrors& errors,
                                                     std::string_view title) {
  const std::optional<uint64_t> size = platform::RegularFileSize(path);
  if (size && *size > kMaxLanguageFileBytes) {
    errors.Fatal("file <" + path + "> is larger than " +
                     std::to_string(kMaxLanguageFileBytes >> 20) + " MiB; refused\n",
                 title);
    return std::nullopt;
  }
  std::optional<std::vector<uint8_t>> bytes;
  // Only a regular file is opened: a pipe or a device could block or never end.
  if (size) bytes = platform::ReadWholeFile(path, kMaxLanguageFileBytes);
  if (!bytes) errors.Fatal("cannot open file <" + path + ">\n", title);
  return bytes;
}

}  // namespace kv::text
