// The editing-mode messages carry world data for a world editor. The client does not
// run in editing mode, so each is decoded, checked and dropped; the no-action ids only
// have their length checked.
#include "common/log.h"
#include "world/handlers/handler_list.h"
#include "world/handlers/message_fields.h"

namespace kv::world::handlers {
namespace {

constexpr size_t kBlockVersions = 8;
constexpr size_t kStaticRecordBytes = 7;
constexpr size_t kTerrainCells = 64;
constexpr size_t kTerrainCellBytes = 3;
constexpr size_t kTileRecords = 32;
constexpr size_t kLandTileBytes = 26;
constexpr size_t kItemTileBytes = 37;
constexpr uint32_t kFirstItemTile = 0x200;
constexpr size_t kHueEntries = 8;
constexpr size_t kHueColours = 32;

// m[0] is the message id; the log says malformed when any earlier skip or read ran past the end of
// the message.
void Drop(Bytes m, const Reader& r) {
  log::Write(log::Category::Net, "editing-mode message 0x%02X %s", unsigned(m[0]),
             r.ok() ? "dropped" : "malformed");
}

}  // namespace

void OnBlockVersions(WorldContext&, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  // 4 + 4 × 8 = 36 bytes must be present.
  r->Skip(4 + 4 * kBlockVersions);
  Drop(m, *r);
}

void OnStaticsData(WorldContext&, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  r->Skip(4);
  const uint32_t count = r->U32();
  r->Skip(4);
  // The product is widened to 64 bits so it cannot overflow. When the records don't fit, skipping
  // one byte past the end forces the reader into its failed state, so Drop reports malformed. For
  // example, a count of 10 needs 70 bytes.
  if (uint64_t(count) * kStaticRecordBytes > r->remaining()) r->Skip(r->remaining() + 1);
  Drop(m, *r);
}

void OnTerrainData(WorldContext&, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  // 4 + 64 × 3 + 4 = 200 bytes must be present.
  r->Skip(4 + kTerrainCells * kTerrainCellBytes + 4);
  Drop(m, *r);
}

void OnTileData(WorldContext&, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint32_t first = r->U32();
  r->Skip(4);
  // The first tile number picks the record size: below 0x200 the skip is 32 × 26 = 832 bytes,
  // otherwise 32 × 37 = 1184.
  r->Skip(kTileRecords * (first < kFirstItemTile ? kLandTileBytes : kItemTileBytes));
  Drop(m, *r);
}

void OnArtData(WorldContext&, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  r->Skip(4 + 4 + 4);
  Drop(m, *r);
}

void OnAnimationData(WorldContext&, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  r->Skip(4 + 4);
  Drop(m, *r);
}

void OnHuesData(WorldContext&, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  // 4 + 4 + 8 × 32 × 2 + 2 + 2 = 524 bytes must be present.
  r->Skip(4 + 4 + kHueEntries * kHueColours * 2 + 2 + 2);
  Drop(m, *r);
}

void OnEditingPing(WorldContext&, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  r->Skip(4);
  Drop(m, *r);
}

void OnMultiData(WorldContext&, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  r->Skip(4 + 4);
  Drop(m, *r);
}

void OnSkillData(WorldContext&, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  r->Skip(1 + 4);
  Drop(m, *r);
}

// The fields are only opened; the result is discarded and nothing is logged.
void OnIgnored(WorldContext&, Bytes m) { (void)OpenFields(m); }

}  // namespace kv::world::handlers
