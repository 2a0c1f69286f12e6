/*
 * Builds a table of light shapes indexed by light number, where each slot holds a decoded shape or
 * nothing. Load reads both files whole and passes them to Parse. Parse decodes index record n into
 * slot n through ParseShape, and any failure empties only that slot. Find and count only inspect
 * the finished table.
 */
#include "data/light_shapes.h"

#include <algorithm>

#include "data/gump_art.h"
#include "data/index_record.h"
#include "platform/files.h"

namespace kv::data {

namespace {

// The two files together stay far below this; anything larger is not a light file.
constexpr size_t kMaxFileBytes = 16u << 20;

std::optional<LightShape> ParseShape(Bytes data, const IndexRecord& record) {
  const GumpSize size = GumpSizeFromExtra(record.extra);
  // Sides outside 1..kMaxSide are rejected, which also caps the area at 1024 × 1024 bytes.
  if (size.width <= 0 || size.height <= 0 || size.width > LightShapes::kMaxSide ||
      size.height > LightShapes::kMaxSide)
    return std::nullopt;
  const Bytes bytes = EntryBytes(data, record);
  const size_t area = size_t(size.width) * size_t(size.height);
  // Bytes past width × height are ignored; fewer reject the shape.
  if (bytes.size() < area) return std::nullopt;
  LightShape shape{size.width, size.height, std::vector<uint8_t>(area)};
  std::transform(bytes.begin(), bytes.begin() + ptrdiff_t(area), shape.levels.begin(),
                 [](uint8_t level) { return std::min(level, LightShapes::kMaxLevel); });
  return shape;
}

}  // namespace

LightShapes LightShapes::Load(const std::string& installDir) {
  const auto index =
      platform::ReadWholeFile(platform::JoinPath(installDir, "lightidx.mul"), kMaxFileBytes);
  const auto data =
      platform::ReadWholeFile(platform::JoinPath(installDir, "light.mul"), kMaxFileBytes);
  // If either file cannot be read, there are no shapes at all.
  if (!index || !data) return {};
  return Parse(Bytes(*index), Bytes(*data));
}

LightShapes LightShapes::Parse(Bytes index, Bytes data) {
  LightShapes shapes;
  // A trailing partial record is ignored, and records past the 256th are never read.
  const size_t count = std::min(index.size() / kIndexRecordSize, kMaxShapes);
  shapes.shapes_.resize(count);
  for (size_t n = 0; n < count; ++n) {
    const std::optional<IndexRecord> record =
        ParseIndexRecord(index.subspan(n * kIndexRecordSize, kIndexRecordSize));
    // A record that does not parse leaves its slot empty, so Find returns null for it.
    if (record) shapes.shapes_[n] = ParseShape(data, *record);
  }
  return shapes;
}

const LightShape* LightShapes::Find(int number) const {
  if (number < 0 || size_t(number) >= shapes_.size() || !shapes_[size_t(number)]) return nullptr;
  return &*shapes_[size_t(number)];
}

size_t LightShapes::count() const {
  return size_t(std::count_if(shapes_.begin(), shapes_.end(),
                              [](const auto& shape) { return shape.has_value(); }));
}

}  // namespace kv::data
