#include "app/char_data.h"

#include "common/bytes.h"
#include "platform/files.h"

namespace kv::app {

CharacterHues ReadCharacterHues(const std::string& installDir) {
  CharacterHues hues;
  auto bytes = platform::ReadWholeFile(platform::JoinPath(installDir, "chardata.mul"));
  if (!bytes || bytes->size() < 20) return hues;
  Reader reader(*bytes, Endian::Little);
  for (auto& hue : hues.speech) hue = reader.U16();
  for (auto& hue : hues.emote) hue = reader.U16();
  return hues;
}

}  // namespace kv::app
