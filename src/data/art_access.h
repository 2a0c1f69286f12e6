#pragma once
// Art, texture and gump entries through the data-file manager, the server-pushed art
// update, and the table patches (animation data, hues, fonts) of the patch file.
#include <cstdint>
#include <optional>

#include "data/anim_data.h"
#include "data/file_manager.h"
#include "data/font_ascii.h"
#include "data/gump_art.h"
#include "data/hues.h"
#include "platform/message_box.h"

namespace kv::data {

// A land tile whose entry is missing comes from entry 0.
Entry GetLandArt(FileManager& files, uint32_t landId);
Entry GetStaticArt(FileManager& files, uint32_t staticId);
// Texture ids 1..4095; others have no entry.
Entry GetTexture(FileManager& files, uint32_t textureId);
Entry GetGump(FileManager& files, uint32_t gumpId);
// 0 x 0 for a missing gump.
GumpSize GetGumpSize(FileManager& files, uint32_t gumpId);

enum class ArtUpdate {
  Refused,  // id out of range, or data too short for the length it implies
  Removed,
  LandWritten,
  StaticWritten,
};
struct ArtUpdateResult {
  ArtUpdate outcome = ArtUpdate::Refused;
  // The box to show before stopping when the index could not be written.
  std::optional<DataError> stop;
};

// Replaces art entry `id` (0..65535) on disk: `extra` -1 removes it; a land id takes
// 2048 bytes, a static id (first u32 of data) + 2 x height + 8. The caller drops its
// prepared images of that id afterwards.
ArtUpdateResult UpdateArt(FileManager& files, platform::MessageBoxes& boxes, int64_t id,
                          int32_t extra, Bytes data);

// Applies the patch file's groups of kinds 31, 32 and 33 in file order.
void ApplyTablePatches(const FileManager& files, AnimDataTable* animData, HueTable* hues,
                       AsciiFonts* fonts);

}  // namespace kv::data
