#pragma once
// Decoding the pictures of a data install for the export command, through the
// client's own readers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "picture.h"

namespace kv::artgen {

// An index/data pair read whole from a data directory.
class IndexedPair {
 public:
  // False when either file is missing.
  bool Load(const std::string& home, const std::string& indexName, const std::string& dataName);
  // The entry's bytes (empty when absent or out of the file) and its extra.
  Bytes Entry(uint32_t n, int32_t* extra = nullptr) const;
  uint32_t Count() const { return uint32_t(index_.size() / 12); }

 private:
  std::vector<uint8_t> index_;
  std::vector<uint8_t> data_;
};

std::optional<Picture> DecodeLand(Bytes entry);
std::optional<Picture> DecodeStatic(Bytes entry);
std::optional<Picture> DecodeGump(Bytes entry, int32_t extra);
std::optional<Picture> DecodeTexture(Bytes entry, int32_t extra);
// Every frame of one animation entry, drawn around its anchor.
std::vector<Picture> DecodeAnimation(Bytes entry, bool mirrored);
// The 224 glyphs of every ASCII font in a "fonts.mul" image, one sheet per font.
std::vector<Picture> DecodeAsciiFonts(Bytes file, int first, int last);
// A sheet of the Basic Latin to Cyrillic glyphs of a Unicode font file.
std::optional<Picture> DecodeUnicodeFont(Bytes file);
// The 32-colour ramps of hues first..last (1-based) of a "hues.mul" image.
std::optional<Picture> DecodeHues(Bytes file, int first, int last);

}  // namespace kv::artgen
