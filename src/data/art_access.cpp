/*
 * Wraps FileManager lookups for land art, static art, textures and gumps. Static art sits at entry
 * 16384 + id, and each lookup turns an out-of-range id into an empty entry. UpdateArt checks a
 * pushed art replacement against the entry range and data length before writing it through
 * FileManager. It returns the outcome together with any stop error. ApplyTablePatches sends each
 * patch group to its table, skipping tables passed as null and tile data groups.
 */
#include "data/art_access.h"

#include "data/art.h"

namespace kv::data {

namespace {
constexpr uint32_t kLandArtCount = kFirstStaticArtEntry;
constexpr uint32_t kTextureCount = 4096;
constexpr size_t kLandUpdateBytes = 2048;
constexpr size_t kStaticUpdateHeaderBytes = 8;

Entry ArtEntry(FileManager& files, uint32_t entry) {
  return files.GetEntry(FileId::ArtIdx, FileId::Art, entry);
}

// The length a static art update claims, or nothing when the data cannot hold it.
std::optional<size_t> StaticUpdateLength(Bytes data) {
  if (data.size() < kStaticUpdateHeaderBytes) return std::nullopt;
  // For example, a stored length of 1000 and a height of 20 give 1000 + 40 + 8 = 1048. The 64-bit
  // sum cannot wrap.
  uint64_t length = uint64_t(LoadLE32(data.data())) + 2 * uint64_t(LoadLE16(data.data() + 6)) +
                    kStaticUpdateHeaderBytes;
  if (length > data.size()) return std::nullopt;
  return size_t(length);
}
}  // namespace

Entry GetLandArt(FileManager& files, uint32_t landId) {
  // Ids below 16384 are land; higher ones return an empty entry.
  if (landId >= kLandArtCount) return {};
  Entry e = ArtEntry(files, landId);
  // An empty entry falls back to entry 0.
  return e.bytes.empty() ? ArtEntry(files, 0) : e;
}

Entry GetStaticArt(FileManager& files, uint32_t staticId) {
  // Valid static ids are 0..49151.
  if (staticId >= kArtEntryCount - kFirstStaticArtEntry) return {};
  return ArtEntry(files, kFirstStaticArtEntry + staticId);
}

Entry GetTexture(FileManager& files, uint32_t textureId) {
  // Texture id 0 is refused like an out-of-range id.
  if (textureId == 0 || textureId >= kTextureCount) return {};
  return files.GetEntry(FileId::TexIdx, FileId::TexMaps, textureId);
}

Entry GetGump(FileManager& files, uint32_t gumpId) {
  return files.GetEntry(FileId::GumpIdx, FileId::GumpArt, gumpId);
}

GumpSize GetGumpSize(FileManager& files, uint32_t gumpId) {
  Entry e = GetGump(files, gumpId);
  return e.bytes.empty() ? GumpSize{} : GumpSizeFromExtra(e.extra);
}

ArtUpdateResult UpdateArt(FileManager& files, platform::MessageBoxes& boxes, int64_t id,
                          int32_t extra, Bytes data) {
  ArtUpdateResult result;
  if (id < 0 || id >= int64_t(kArtEntryCount)) {
    boxes.Show("Tried to update art less than 0 or greater then 65535.", "damn art bug",
               platform::MessageIcon::Error);
    return result;
  }
  const uint32_t entry = uint32_t(id);
  Bytes written;
  // Removal ignores data and writes an empty span.
  if (extra == -1) {
    result.outcome = ArtUpdate::Removed;
  } else if (entry < kLandArtCount) {
    // Short land data returns Refused without touching the file.
    if (data.size() < kLandUpdateBytes) return result;
    written = data.first(kLandUpdateBytes);
    result.outcome = ArtUpdate::LandWritten;
  } else {
    auto length = StaticUpdateLength(data);
    if (!length) return result;
    written = data.first(*length);
    result.outcome = ArtUpdate::StaticWritten;
  }
  // stop carries whatever error the index write reports.
  result.stop = files.WriteEntry(FileId::ArtIdx, FileId::Art, entry, extra, written);
  return result;
}

void ApplyTablePatches(const FileManager& files, AnimDataTable* animData, HueTable* hues,
                       AsciiFonts* fonts) {
  for (const TablePatch& patch : files.TablePatches()) {
    switch (patch.kind) {
      case TableKind::AnimData:
        if (animData) animData->ApplyPatchGroup(patch.block, patch.bytes);
        break;
      case TableKind::Hues:
        if (hues) hues->ApplyPatchGroup(patch.block, patch.bytes);
        break;
      case TableKind::Font:
        if (fonts) fonts->ApplyPatch(patch.block, patch.bytes);
        break;
      // Tile data groups are not handled here.
      case TableKind::TileData:
        break;
    }
  }
}

}  // namespace kv::data
