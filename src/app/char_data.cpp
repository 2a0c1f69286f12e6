#include "app/char_data.h"

#include "common/bytes.h"
#include "platform/files.h"

namespace kv::app {
namespace {

constexpr size_t kMaxBytes = 64 * 1024;

}  // namespace

CharacterHues ReadCharacterHues(const std::string& installDir) {
  CharacterHues hues;
  // Twenty bytes are read; a pipe, a device or a huge file in its place is not.
  const platform::RegularFileRead read =
      platform::ReadRegularFile(platform::JoinPath(installDir, "chardata.mul"), kMaxBytes);
  if (read.status != platform::FileReadStatus::Ok || read.bytes.size() < 20) return hues;
  Reader reader(read.bytes, Endian::Little);
  for (auto& hue : hues.speech) hue = reader.U16();
  for (auto& hue : hues.emote) hue = reader.U16();
  return hues;
}

}  // namespace kv::app
