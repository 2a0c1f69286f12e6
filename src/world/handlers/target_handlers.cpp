// The target cursor, with the previews of multis about to be placed.
#include <vector>

#include "world/handlers/handler_list.h"
#include "world/handlers/handler_support.h"
#include "world/handlers/message_fields.h"

namespace kv::world::handlers {
namespace {

// Each part is a graphic, three signed offsets and two skipped bytes, 2 + 2 + 2 + 2 + 2.
constexpr size_t kPartRecordBytes = 10;

// Records the cursor in state before telling the dialogs, so code reached through BeginTargeting
// already sees targeting as active.
void BeginTargeting(WorldContext& c, uint8_t type, uint32_t cursorId, uint8_t flag) {
  c.state.targeting = {true, type, cursorId, flag};
  c.dialogs().BeginTargeting(type, cursorId, flag);
}

}  // namespace

void OnTargetCursor(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint8_t type = r->U8();
  const uint32_t cursorId = r->U32();
  const uint8_t flag = r->U8();
  if (!r->ok()) return;
  BeginTargeting(c, type, cursorId, flag);
}

void OnPlacementTarget(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint8_t type = r->U8();
  const uint32_t cursorId = r->U32();
  // Skips 12 bytes between the cursor id and the multi number.
  r->Skip(4 + 8);
  const uint16_t multi = r->U16();
  const int16_t dx = r->I16();
  const int16_t dy = r->I16();
  const int16_t dz = r->I16();
  if (!r->ok()) return;
  // The placement message has no flag of its own, so 0 is passed.
  BeginTargeting(c, type, cursorId, 0);
  if (c.settings.placementPreview) c.dialogs().ShowMultiPreview(multi, dx, dy, dz);
}

void OnMultiTarget(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint8_t type = r->U8();
  const uint32_t cursorId = r->U32();
  const int16_t x = r->I16();
  const int16_t y = r->I16();
  const int16_t z = r->I16();
  const uint16_t count = r->U16();
  // The size check comes before the allocation: a count of 3 needs 30 bytes left, and a count too
  // large for the message is dropped without allocating.
  if (!r->ok() || size_t(count) * kPartRecordBytes > r->remaining()) return;
  std::vector<PreviewPart> parts(count);
  for (PreviewPart& part : parts) {
    part.graphic = r->U16();
    part.x = r->I16();
    part.y = r->I16();
    part.z = r->I16();
    r->Skip(2);
  }
  BeginTargeting(c, type, cursorId, 0);
  if (c.settings.placementPreview) c.dialogs().ShowPartsPreview(x, y, z, parts);
}

}  // namespace kv::world::handlers
