/*
 * Maps (body, action, direction) to an index in the animation file and parses the entry records.
 * Bodies fall into three groups, each with its first entry, entries per body and action count.
 * Each action stores five directions, and the other three reuse flipped slots. Parse checks that
 * the palette and frame table fit, and Frame validates a frame's whole run list once, so
 * RunIterator can later walk it unchecked. FrameRect and FrameHit place a frame around an anchor
 * for drawing and hit tests.
 */
#include "data/animation.h"

namespace kv::data {

namespace {

struct BodyGroup {
  int firstBody;
  uint32_t firstEntry;
  uint32_t entriesPerBody;
  int actions;
};
// Entries per body equal actions × 5 (110, 65, 175). Each group starts where the previous ends:
// 200 × 110 = 22000, then 22000 + 200 × 65 = 35000.
constexpr BodyGroup kBodyGroups[] = {
    {0, 0, 110, 22},
    {200, 22000, 65, 13},
    {400, 35000, 175, 35},
};
constexpr int kMaxBody = 1000;
// Directions 3..7 read slots 0..4 directly. Directions 0, 1 and 2 reuse slots 3, 2 and 1,
// mirrored.
constexpr int kDirectionSlot[8] = {3, 2, 1, 0, 1, 2, 3, 4};
constexpr size_t kPaletteBytes = 512;
constexpr size_t kFrameHeaderBytes = 8;

const BodyGroup& GroupOf(int body) {
  return body >= 400 ? kBodyGroups[2] : body >= 200 ? kBodyGroups[1] : kBodyGroups[0];
}

AnimRun DecodeRunHeader(uint32_t header) {
  AnimRun run;
  // The header packs a signed 10-bit dx in the top bits, a signed 10-bit dy below it, and a 12-bit
  // count at the bottom. The arithmetic shifts sign-extend the two offsets.
  run.dx = int32_t(header) >> 22;
  run.dy = int32_t(header << 10) >> 22;
  run.count = int(header & 0xFFF);
  return run;
}

}  // namespace

int AnimationBody(int body) {
  if (body == 0x192) return 400;
  if (body == 0x193) return 401;
  return body;
}

int ActionsPerBody(int body) { return GroupOf(body).actions; }

std::optional<AnimEntryRef> AnimEntryFor(int body, int action, int direction) {
  if (body < 0 || body >= kMaxBody || direction < 0 || direction > 7) return std::nullopt;
  const BodyGroup& g = GroupOf(body);
  if (action < 0 || action >= g.actions) return std::nullopt;
  // For example, body 201, action 2, direction 5 gives 22000 + 1 × 65 + 2 × 5 + 2 = 22077,
  // unmirrored.
  uint32_t entry = g.firstEntry + uint32_t(body - g.firstBody) * g.entriesPerBody +
                   uint32_t(action) * kStoredDirections + uint32_t(kDirectionSlot[direction]);
  return AnimEntryRef{entry, direction <= 2};
}

bool AnimFrame::RunIterator::Next(AnimRun& run) {
  uint32_t header = LoadLE32(p_);
  if (header == kFrameEndMarker) return false;
  run = DecodeRunHeader(header);
  run.pixels = p_ + 4;
  // Each pixel is one byte, a palette index, so the next header lies count bytes after this one.
  p_ += 4 + size_t(run.count);
  return true;
}

std::optional<AnimEntry> AnimEntry::Parse(Bytes bytes) {
  if (bytes.size() < kPaletteBytes + 4) return std::nullopt;
  AnimEntry entry;
  for (size_t i = 0; i < 256; ++i) entry.palette_[i] = LoadLE16(bytes.data() + 2 * i);
  entry.frameCount_ = LoadLE32(bytes.data() + kPaletteBytes);
  // The frame table needs 4 bytes per frame after the palette and count. Dividing instead of
  // multiplying avoids overflow.
  if (entry.frameCount_ > (bytes.size() - kPaletteBytes - 4) / 4) return std::nullopt;
  entry.bytes_ = bytes;
  return entry;
}

std::optional<AnimFrame> AnimEntry::Frame(uint32_t f) const {
  if (f >= frameCount_) return std::nullopt;
  // Frame offsets are measured from the end of the palette.
  uint32_t offset = LoadLE32(bytes_.data() + kPaletteBytes + 4 + 4 * size_t(f));
  if (offset == 0) return std::nullopt;
  size_t pos = kPaletteBytes + size_t(offset);
  // Written as a subtraction so a huge offset cannot overflow the sum.
  if (pos > bytes_.size() || bytes_.size() - pos < kFrameHeaderBytes) return std::nullopt;
  AnimFrame frame;
  const uint8_t* p = bytes_.data() + pos;
  frame.centreX = int16_t(LoadLE16(p));
  frame.centreY = int16_t(LoadLE16(p + 2));
  frame.width = int16_t(LoadLE16(p + 4));
  frame.height = int16_t(LoadLE16(p + 6));
  pos += kFrameHeaderBytes;
  frame.runs_ = bytes_.data() + pos;
  for (;;) {
    if (bytes_.size() - pos < 4) return std::nullopt;
    uint32_t header = LoadLE32(bytes_.data() + pos);
    if (header == kFrameEndMarker) return frame;
    // The loop only succeeds on reaching the end marker. Every run it passes lies inside the
    // record.
    pos += 4 + size_t(DecodeRunHeader(header).count);
    if (pos > bytes_.size()) return std::nullopt;
  }
}

Rect FrameRect(const AnimFrame* frame, Point anchor, bool mirrored) {
  if (!frame) return {anchor.x, anchor.y, anchor.x, anchor.y};
  // A mirrored frame measures its centre from the right edge.
  int cx = mirrored ? frame->width - frame->centreX : frame->centreX;
  Rect r;
  r.left = anchor.x - cx;
  r.right = r.left + frame->width;
  r.bottom = anchor.y - frame->centreY;
  r.top = r.bottom - frame->height;
  // With a non-negative centreY, the rectangle's bottom is pulled to the anchor row.
  if (frame->centreY >= 0) r.bottom = anchor.y;
  return r;
}

bool FrameHit(const AnimFrame& frame, Point anchor, bool mirrored, int x, int y) {
  AnimFrame::RunIterator runs = frame.Runs();
  AnimRun run;
  while (runs.Next(run)) {
    int row = anchor.y + run.dy;
    // The walk stops at the first run on a row below y, so runs after it are never examined.
    if (row > y) return false;
    if (row != y) continue;
    int left = RunLeft(run, anchor, mirrored);
    if (x >= left && x < left + run.count) return true;
  }
  return false;
}

}  // namespace kv::data
