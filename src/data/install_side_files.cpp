/*
 * Checks the files read whole at start-up by opening each one mapped from `dir` and comparing its
 * size or contents with the layout the readers expect. A missing required file is reported with
 * what the client shows without it, and an absent optional file is passed over silently. Size
 * checks on files of groups go through Layout, which turns a short file's length into the number
 * of entries it still covers. Each finding is appended to the caller's list. Each function checks
 * only its own file or files, and a check may stop early within its own file.
 */
#include "data/install_side_files.h"

#include <algorithm>
#include <string_view>

#include "common/bytes.h"
#include "data/anim_data.h"
#include "data/font_ascii.h"
#include "data/font_unicode.h"
#include "data/hues.h"
#include "data/patches.h"
#include "data/tile_data.h"
#include "platform/files.h"
#include "platform/mapped_file.h"

namespace kv::data {

namespace {

// The Unicode font files start with one u32 offset per 16-bit code, 65536 × 4 = 262144 bytes,
// before any glyph data.
constexpr size_t kUnicodeOffsetTableBytes = 65536 * 4;
constexpr size_t kPatchEntryBytes = 20;
// Patch kinds past the data files: tile data, animation data, hues and fonts.
constexpr uint32_t kFirstTableKind = 30;
// Kinds 30 to 33 inclusive, together with every kind below kDataFileCount, are the ones
// CheckPatchFile judges; entries of any other kind are passed over.
constexpr uint32_t kLastTableKind = 33;

std::string Count(uint64_t n, std::string_view what) {
  return std::to_string(n) + " " + std::string(what);
}

struct SideFile {
  std::string name;
  platform::MappedFile file;
  bool present = false;
};

SideFile Open(const std::string& dir, std::string_view name) {
  // `present` stays false when OpenReadOnly fails, and every check below reads the size or bytes
  // of a file only after finding it present.
  SideFile side{std::string(name), {}, false};
  side.present = side.file.OpenReadOnly(platform::JoinPath(dir, name));
  return side;
}

// Reports a missing required file with what the client shows without it.
bool Present(const SideFile& side, std::string_view consequence, InstallProblems& out) {
  if (!side.present) out.push_back({side.name, "missing: " + std::string(consequence)});
  return side.present;
}

// A file of groups, each a header and entries of fixed size, that is shorter than its
// layout: how many entries it covers.
struct Layout {
  size_t entries;
  size_t perGroup;
  size_t headerBytes;
  size_t entryBytes;
  std::string_view entryName;

  size_t groupBytes() const { return headerBytes + perGroup * entryBytes; }
  // Whole groups only: with palette.mul's layout {256, 1, 0, 3} this is 256 / 1 × 3 = 768 bytes,
  // and for animinfo.mul's {1000, 1, 0, 2} it is 2000.
  size_t fileBytes() const { return entries / perGroup * groupBytes(); }
  // Whole groups count perGroup entries each; in a trailing partial group only the bytes past its
  // header count, in whole entries. With a 4-byte header, 8 entries of 10 bytes (84 per group) and
  // 200 bytes: 2 groups give 16, rest 32, (32 − 4) / 10 = 2, so 18.
  uint64_t Covered(uint64_t size) const {
    uint64_t rest = size % groupBytes();
    return size / groupBytes() * perGroup +
           (rest > headerBytes ? (rest - headerBytes) / entryBytes : 0);
  }
};

void CheckCovers(const SideFile& side, const Layout& layout, InstallProblems& out) {
  uint64_t size = side.file.size();
  // Only a short file is reported; extra bytes at the end pass.
  if (size >= layout.fileBytes()) return;
  out.push_back({side.name, Count(size, "bytes hold ") + std::to_string(layout.Covered(size)) +
                                " of the " + Count(layout.entries, layout.entryName) +
                                " (expected " + Count(layout.fileBytes(), "bytes)")});
}

}  // namespace

void CheckTileDataFile(const std::string& dir, InstallProblems& out) {
  SideFile side = Open(dir, kTileDataFileName);
  if (!Present(side, "every tile reads as blank, without flags or heights", out)) return;
  uint64_t size = side.file.size();
  // Any size other than the exact one is reported, including a longer file.
  if (size == kTileDataFileBytes) return;
  // Land records are counted in whole groups of 32 within the land section and statics in whole
  // groups of 32 after it, so a partial group counts as none.
  uint64_t land = std::min<uint64_t>(size, kLandSectionBytes) / kLandGroupFileBytes * 32;
  uint64_t statics =
      size > kLandSectionBytes ? (size - kLandSectionBytes) / kStaticGroupFileBytes * 32 : 0;
  out.push_back({side.name, Count(size, "bytes hold ") + std::to_string(land) + " land and " +
                                std::to_string(statics) +
                                " static records (expected 16384 of each in " +
                                Count(kTileDataFileBytes, "bytes)")});
}

void CheckHuesFile(const std::string& dir, InstallProblems& out) {
  SideFile side = Open(dir, "hues.mul");
  if (!Present(side, "every hued pixel draws as colour 1", out)) return;
  CheckCovers(side, {kHueCount, kHuesPerGroup, 4, kHueEntryBytes, "hues"}, out);
}

void CheckAsciiFontsFile(const std::string& dir, InstallProblems& out) {
  SideFile side = Open(dir, "fonts.mul");
  if (!Present(side, "no text can be drawn", out)) return;
  Bytes file = side.file.bytes();
  size_t pos = 0;
  int fonts = 0;
  // A zero leading byte marks an absent font and is skipped. Otherwise AsciiFont::Parse reports
  // the bytes it used, which moves pos to the next font. The loop also ends when the file runs out
  // before kAsciiFontCount fonts.
  for (int font = 0; font < kAsciiFontCount && pos < file.size(); ++font) {
    if (file[pos++] == 0) continue;
    size_t used = 0;
    if (!AsciiFont::Parse(file.subspan(pos), &used)) {
      out.push_back({side.name, "font " + std::to_string(font) + " at byte " +
                                    std::to_string(pos - 1) + " is cut short by the file's end"});
      // The fonts after one that is cut short cannot be located, so this file is checked no
      // further.
      return;
    }
    pos += used;
    ++fonts;
  }
  // Also reached for an empty file or one whose fonts are all absent.
  if (fonts == 0) out.push_back({side.name, "holds no font: no text can be drawn"});
}

void CheckUnicodeFontFiles(const std::string& dir, InstallProblems& out) {
  for (int n = 0; n < kUnicodeFontCount; ++n) {
    SideFile side = Open(dir, UnicodeFonts::FileName(n));
    // The first font carries speech and chat; the others are extras.
    if (n == 0 ? !Present(side, "Unicode speech and chat are invisible", out) : !side.present)
      continue;
    Bytes file = side.file.bytes();
    if (file.size() < kUnicodeOffsetTableBytes) {
      out.push_back({side.name, Count(file.size(),
                                      "bytes, shorter than its table of 65536 "
                                      "glyph offsets")});
      continue;
    }
    UnicodeFont font(file);
    uint32_t bad = 0, first = 0;
    for (uint32_t code = 0; code < 65536; ++code) {
      // A zero offset is a code with no glyph. Every other code must decode; failures are counted,
      // and the first one's code is kept for the message.
      if (LoadLE32(file.data() + 4 * code) == 0 || font.Glyph(uint16_t(code))) continue;
      if (bad++ == 0) first = code;
    }
    if (bad > 0) {
      out.push_back({side.name, Count(bad,
                                      "glyphs leave the file or have a negative size "
                                      "(first: code ") +
                                    std::to_string(first) + ")"});
    }
  }
}

void CheckAnimTableFiles(const std::string& dir, InstallProblems& out) {
  SideFile data = Open(dir, "animdata.mul");
  if (data.present) {
    CheckCovers(
        data,
        {kAnimDataEntries, kAnimDataPerGroup, 4, kAnimDataEntryBytes, "animation-data entries"},
        out);
  }
  SideFile info = Open(dir, "animinfo.mul");
  if (info.present) CheckCovers(info, {1000, 1, 0, 2, "body timings"}, out);
}

void CheckPaletteFile(const std::string& dir, InstallProblems& out) {
  SideFile side = Open(dir, "palette.mul");
  if (side.present) CheckCovers(side, {256, 1, 0, 3, "palette colours"}, out);
}

void CheckPatchFile(const std::string& dir, InstallProblems& out) {
  SideFile side = Open(dir, kPatchFileName);
  if (!side.present) return;
  Bytes file = side.file.bytes();
  if (file.size() < 4) {
    out.push_back({side.name, Count(file.size(), "bytes, too short for its entry count")});
    return;
  }
  uint64_t count = LoadLE32(file.data());
  uint64_t room = (file.size() - 4) / kPatchEntryBytes;
  // A count larger than the file can hold is reported once, then cut to the room so that the loop
  // reads only whole entries inside the file.
  if (count > room) {
    out.push_back(
        {side.name, "lists " + Count(count, "entries but holds ") + std::to_string(room)});
    count = room;
  }
  for (uint64_t i = 0; i < count; ++i) {
    // Each 20-byte entry holds the kind at byte 0, the block at 4, the offset at 8 and the length
    // at 12.
    const uint8_t* entry = file.data() + 4 + kPatchEntryBytes * i;
    uint32_t kind = LoadLE32(entry);
    bool known = kind < kDataFileCount || (kind >= kFirstTableKind && kind <= kLastTableKind);
    uint64_t offset = LoadLE32(entry + 8), length = LoadLE32(entry + 12);
    // Unknown kinds and zero-length entries are not judged. The range test compares length with
    // size − offset only after offset ≤ size, so the subtraction cannot wrap.
    if (!known || length == 0 || (offset <= file.size() && length <= file.size() - offset))
      continue;
    out.push_back({side.name, "entry " + std::to_string(i) + " (file " + std::to_string(kind) +
                                  ", block " + std::to_string(LoadLE32(entry + 4)) +
                                  ") points past the end of the file"});
  }
}

}  // namespace kv::data
