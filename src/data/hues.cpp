/*
 * Loads hue ramps from a file image or from patch groups, and recolours pixels through them. Every
 * ReadEntry marks its group of 8 as changed. ApplyAdjustments rewrites only changed groups, and
 * Load runs it itself. Ramps from ApplyPatchGroup keep their stored 0 and bit-15 colours until the
 * caller runs ApplyAdjustments.
 */
#include "data/hues.h"

#include "data/color.h"
#include "platform/files.h"

namespace kv::data {

namespace {
constexpr int kNearestHueLimit = 1000;
constexpr int kNearestHueStartDistance = 320000;
}  // namespace

void HueTable::ReadEntry(int index, Bytes bytes) {
  Reader r(bytes, Endian::Little);
  HueEntry& e = entries_[size_t(index)];
  changed_[size_t(index / kHuesPerGroup)] = true;
  // Thirty-two colours, two table values and a 20-byte name make up the 88 bytes of an entry.
  for (uint16_t& c : e.colors) c = r.U16();
  e.tableStart = r.U16();
  e.tableEnd = r.U16();
  Bytes name = r.Span(e.name.size());
  for (size_t i = 0; i < name.size(); ++i) e.name[i] = char(name[i]);
}

void HueTable::Load(Bytes file) {
  for (int i = 0; i < kHueCount; ++i) {
    // In the file each group of 8 entries has a 4-byte header in front: entry 9 lies at 708 + 4 +
    // 88 = 800.
    size_t pos = size_t(i / kHuesPerGroup) * kHueFileGroupBytes + 4 +
                 size_t(i % kHuesPerGroup) * kHueEntryBytes;
    if (pos + kHueEntryBytes > file.size()) break;
    ReadEntry(i, file.subspan(pos, kHueEntryBytes));
  }
  ApplyAdjustments();
}

void HueTable::LoadHues(const std::string& path) {
  auto bytes = platform::ReadWholeFile(path);
  if (bytes)
    Load(*bytes);
  else
    ApplyAdjustments();
}

void HueTable::ApplyAdjustments() {
  // A hue with representative colours turns its 0 colours into 1, and then every hue
  // turns 0 and bit-15 colours into 1: the second rule covers the first. c - 1 wraps
  // 0 to 0xFFFF, so one comparison finds both 0 and 0x8000 and above.
  for (size_t group = 0; group < changed_.size(); ++group) {
    if (!changed_[group]) continue;
    changed_[group] = false;
    for (size_t i = group * kHuesPerGroup; i < (group + 1) * kHuesPerGroup; ++i) {
      for (uint16_t& c : entries_[i].colors) {
        if (uint16_t(c - 1) >= 0x7FFF) c = 1;
      }
    }
  }
}

void HueTable::ApplyPatchGroup(uint32_t block, Bytes entries) {
  for (uint32_t i = 0; i < uint32_t(kHuesPerGroup); ++i) {
    // Block 2 holds entries 16..23, which are hue numbers 17..24. The loop stops at the end of the
    // table or where the bytes run short.
    uint64_t index = uint64_t(block) * kHuesPerGroup + i;
    size_t pos = size_t(i) * kHueEntryBytes;
    if (index >= uint64_t(kHueCount) || pos + kHueEntryBytes > entries.size()) return;
    ReadEntry(int(index), entries.subspan(pos, kHueEntryBytes));
  }
}

const HueEntry* HueTable::Entry(uint16_t hue) const {
  // Example: 0x8005 names hue 5, which is entry 4, with the partial bit set.
  int number = hue & 0x7FFF;
  if (number == 0 || number > kHueCount) return nullptr;
  return &entries_[size_t(number - 1)];
}

uint16_t HueTable::Apply(uint16_t hue, uint16_t pixel) const {
  const HueEntry* e = Entry(hue);
  if (!e || pixel == 0) return pixel;
  if ((hue & kPartialHueBit) && !IsGrey(pixel)) return pixel;
  // Bits 10..14 of the pixel choose one of the 32 ramp colours.
  return e->colors[(pixel >> 10) & 0x1F];
}

uint16_t HueTable::NearestHue(uint16_t colour) const {
  int best = kNearestHueStartDistance;
  uint16_t bestHue = 0;
  for (int h = 1; h <= kNearestHueLimit; ++h) {
    const HueEntry& e = entries_[size_t(h - 1)];
    // Hues whose table values are both 0 are never chosen. Only a strictly smaller distance
    // replaces the best, so a tie keeps the lower hue.
    if (e.tableStart == 0 && e.tableEnd == 0) continue;
    int dr = Red5(e.tableEnd) - Red5(colour);
    int dg = Green5(e.tableEnd) - Green5(colour);
    int db = Blue5(e.tableEnd) - Blue5(colour);
    int distance = dr * dr + dg * dg + db * db;
    if (distance < best) {
      best = distance;
      bestHue = uint16_t(h);
    }
  }
  return bestHue;
}

int HueTable::ResolveConfiguredColour(int setting) const {
  // -5 gives hue 5. A positive setting is cut to 15 bits before the search.
  if (setting < 0) return -setting;
  if (setting == 0) return 0;
  return NearestHue(uint16_t(setting & 0x7FFF));
}

}  // namespace kv::data
