/*
 * Decides, for each indexed format, whether one entry's bytes decode as the readers will decode
 * them, and returns a sentence naming the fault or an empty string. EntryFault switches on the
 * data file and hands the bytes to a helper. Art, gump art, animations and textures are run
 * through the same parser their reader uses. Statics and multis are only checked for being a whole
 * number of fixed-size records.
 */
#include "data/install_entry_checks.h"

#include "data/animation.h"
#include "data/art.h"
#include "data/gump_art.h"
#include "data/multi_reader.h"
#include "data/statics_reader.h"
#include "data/texture_map.h"

namespace kv::data {

namespace {

// Frame f's offset is the u32 at 516 + 4 × f, which AnimFault reads straight from the bytes to
// skip frames the entry does not have.
constexpr size_t kAnimFrameTableStart = 516;  // the palette, then the frame count

std::string ArtFault(uint32_t entry, Bytes bytes) {
  // Entries below kFirstStaticArtEntry are land tiles and are judged only on having enough bytes
  // for their pixels; later entries are static art and must decode fully.
  if (entry < kFirstStaticArtEntry) {
    if (LandArt::Parse(bytes)) return {};
    return "land art of " + std::to_string(bytes.size()) + " bytes, fewer than its " +
           std::to_string(kLandArtPixels) + " pixels";
  }
  if (StaticArt::Decode(bytes)) return {};
  return "static art does not decode (its size, row table or runs leave the record)";
}

std::string GumpFault(Bytes bytes, int32_t extra) {
  GumpSize size = GumpSizeFromExtra(extra);
  // The size is tested before parsing so that a zero or negative dimension gets its own message
  // rather than the general decode failure.
  if (size.width <= 0 || size.height <= 0) {
    return "gump size " + std::to_string(size.width) + " x " + std::to_string(size.height) +
           " in its index is not positive";
  }
  if (GumpArt::Parse(bytes, extra)) return {};
  return "gump art of " + std::to_string(size.width) + " x " + std::to_string(size.height) +
         " does not decode (a row offset or run leaves the record)";
}

std::string AnimFault(Bytes bytes) {
  std::optional<AnimEntry> anim = AnimEntry::Parse(bytes);
  if (!anim) return "animation too short for its palette and frame table";
  // Returns at the first frame that fails, so a broken animation yields one line however many of
  // its frames are bad.
  for (uint32_t f = 0; f < anim->frameCount(); ++f) {
    // A frame offset of 0 is a frame the entry does not have.
    if (LoadLE32(bytes.data() + kAnimFrameTableStart + 4 * size_t(f)) == 0) continue;
    if (!anim->Frame(f)) {
      return "frame " + std::to_string(f) + " of " + std::to_string(anim->frameCount()) +
             " does not decode (its header or runs leave the record)";
    }
  }
  return {};
}

std::string WholeRecordsFault(Bytes bytes, uint32_t recordBytes, const char* what) {
  // An empty entry passes, since 0 is a multiple of any record size; 25 bytes of 12-byte records
  // fails, with 1 byte left over.
  if (bytes.size() % recordBytes == 0) return {};
  return std::to_string(bytes.size()) + " bytes are not whole " + what + " records of " +
         std::to_string(recordBytes);
}

}  // namespace

std::string EntryFault(FileId dataFile, uint32_t entry, Bytes bytes, int32_t extra) {
  switch (dataFile) {
    case FileId::Art:
      return ArtFault(entry, bytes);
    case FileId::GumpArt:
      return GumpFault(bytes, extra);
    case FileId::Anim:
      return AnimFault(bytes);
    case FileId::TexMaps:
      if (TextureMap::Parse(bytes, extra)) return {};
      return "texture of " + std::to_string(bytes.size()) + " bytes does not match its size " +
             std::to_string(extra) + " (0 = 64 x 64, 1 = 128 x 128)";
    case FileId::Statics0:
      return WholeRecordsFault(bytes, kStaticRecordFileBytes, "static");
    case FileId::Multi:
      return WholeRecordsFault(bytes, kMultiRecordBytes, "multi component");
    // Every other format has no check of its own, so its entries always pass.
    default:
      return {};
  }
}

bool NeedsEntries(FileId dataFile) {
  return dataFile == FileId::Art || dataFile == FileId::GumpArt || dataFile == FileId::Anim;
}

}  // namespace kv::data
