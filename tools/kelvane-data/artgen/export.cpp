/*
 * Implements the export command. It parses the arguments into Options, collects Pictures with the
 * collector for the kind, can recolour them through a hue and enlarge them, can merge them into
 * one contact sheet, and writes each as a PNG in the output directory. Indexed kinds read an index
 * and data pair, anim maps body, action and direction to entries, and font, unifont and hues read
 * one whole file each. A parse failure or a collector returning false prints the usage and exits
 * with 1. The names the collectors give become the file names.
 */
#include "export.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/animation.h"
#include "data/hues.h"
#include "export_decode.h"
#include "picture.h"
#include "platform/files.h"

namespace kv::artgen {
namespace {

constexpr const char* kUsage =
    "usage: kelvane-data export --home DIR --out DIR KIND RANGE [--sheet NAME] [--hue H] [--scale "
    "N]\n"
    "  KIND   land | static | gump | texture | anim | font | unifont | hues\n"
    "  RANGE  N or FIRST-LAST (decimal or 0x hex); anim: BODY[:ACTION[:DIRECTION]]\n"
    "  --hue  recolour through hue H of hues.mul (0x8000 added: grey pixels only)\n"
    "  --scale  enlarge every picture N times (1..8)\n";

// Filled by ParseOptions. A hue of 0 means no recolouring, and a scale of 1 means no enlarging.
struct Options {
  std::string home, out, kind, range, sheet;
  long hue = 0, scale = 1;
};

// Base 0 lets strtol read decimal, 0x hex and octal with a leading 0. "0x10" gives 16, while "12a"
// or "-3" fail. The empty check keeps "" from passing.
bool ParseNumber(std::string_view s, long* out) {
  if (s.empty()) return false;
  std::string text(s);
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 0);
  if (*end != '\0' || v < 0) return false;
  *out = v;
  return true;
}

bool ParseRange(std::string_view s, long* first, long* last) {
  // Splits at the first dash, so "0x10-0x20" gives 16..32. "-5" fails because the first part is
  // empty, and reversed ranges are rejected.
  size_t dash = s.find('-');
  if (dash == std::string_view::npos) {
    if (!ParseNumber(s, first)) return false;
    *last = *first;
    return true;
  }
  return ParseNumber(s.substr(0, dash), first) && ParseNumber(s.substr(dash + 1), last) &&
         *first <= *last;
}

std::string Hex(long v) {
  char buf[16];
  // Pads to at least four hex digits, so 26 becomes "0x001a" in file names.
  std::snprintf(buf, sizeof buf, "0x%04lx", v);
  return buf;
}

bool ParseOptions(int argc, char** argv, Options* o) {
  std::vector<std::string> positional;
  int i = 1;
  // The export word is skipped only as the first argument.
  if (i < argc && std::string_view(argv[i]) == "export") ++i;
  for (; i < argc; ++i) {
    std::string_view a = argv[i];
    // A value option given as the last argument has no value, so it falls to the "--" branch and
    // fails.
    if ((a == "--home" || a == "--out" || a == "--sheet") && i + 1 < argc) {
      std::string& target = a == "--home" ? o->home : a == "--out" ? o->out : o->sheet;
      target = argv[++i];
    } else if ((a == "--hue" || a == "--scale") && i + 1 < argc) {
      if (!ParseNumber(argv[++i], a == "--hue" ? &o->hue : &o->scale)) return false;
    } else if (a.starts_with("--")) {
      return false;
    } else {
      positional.emplace_back(a);
    }
  }
  // Exactly KIND and RANGE must be given, and --home and --out are required. The kind itself is
  // checked only in RunExport.
  if (positional.size() != 2 || o->home.empty() || o->out.empty()) return false;
  // The hue bound leaves room for the 0x8000 flag that the usage describes.
  if (o->scale < 1 || o->scale > 8 || o->hue > 0xFFFF) return false;
  o->kind = positional[0];
  o->range = positional[1];
  return true;
}

// Pictures of an indexed art kind over an id range; `base` is added to each id to
// find its entry.
bool CollectIndexed(const Options& o, std::vector<Picture>* pictures) {
  long first = 0, last = 0;
  if (!ParseRange(o.range, &first, &last)) return false;
  IndexedPair pair;
  bool art = o.kind == "land" || o.kind == "static";
  // Land and static share the art files. Of the kinds routed here, only texture reaches the last
  // branch.
  bool ok = art                ? pair.Load(o.home, "artidx.mul", "art.mul")
            : o.kind == "gump" ? pair.Load(o.home, "gumpidx.mul", "gumpart.mul")
                               : pair.Load(o.home, "texidx.mul", "texmaps.mul");
  if (!ok) {
    std::fprintf(stderr, "export: the %s files are missing in %s\n", o.kind.c_str(),
                 o.home.c_str());
    return false;
  }
  // Statics are looked up 0x4000 entries further into the art index, so static 5 reads entry
  // 0x4005.
  long base = o.kind == "static" ? 0x4000 : 0;
  for (long id = first; id <= last; ++id) {
    int32_t extra = 0;
    // Ids whose entry is empty, or whose decode fails, are skipped without error, so a range may
    // span gaps.
    Bytes entry = pair.Entry(uint32_t(id + base), &extra);
    if (entry.empty()) continue;
    std::optional<Picture> p = o.kind == "land"     ? DecodeLand(entry)
                               : o.kind == "static" ? DecodeStatic(entry)
                               : o.kind == "gump"   ? DecodeGump(entry, extra)
                                                    : DecodeTexture(entry, extra);
    if (!p) continue;
    // The name carries the id as given, not the entry number, for example "static_0x001a".
    p->name = o.kind + "_" + Hex(id);
    pictures->push_back(std::move(*p));
  }
  return true;
}

bool CollectAnimation(const Options& o, std::vector<Picture>* pictures) {
  // Action and direction of -1 stand for every one.
  long parts[3] = {0, -1, -1};
  size_t start = 0;
  // Reads up to three colon-separated numbers, so "400:2" means body 400, action 2, all
  // directions. An empty piece such as "400:" fails, and text after a third colon is ignored.
  for (int i = 0; i < 3 && start <= o.range.size(); ++i) {
    size_t colon = o.range.find(':', start);
    std::string_view piece = std::string_view(o.range).substr(
        start, colon == std::string::npos ? std::string::npos : colon - start);
    if (!ParseNumber(piece, &parts[i])) return false;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  IndexedPair pair;
  if (!pair.Load(o.home, "anim.idx", "anim.mul")) {
    std::fprintf(stderr, "export: anim.idx or anim.mul is missing in %s\n", o.home.c_str());
    return false;
  }
  int body = int(parts[0]);
  int actions = data::ActionsPerBody(body);
  for (int action = 0; action < actions; ++action) {
    if (parts[1] >= 0 && action != parts[1]) continue;
    for (int dir = 0; dir < 8; ++dir) {
      // Without a direction, the five stored ones (3, 4, 5, 6, 7 are not mirrored).
      if (parts[2] >= 0 ? dir != parts[2] : dir < 3) continue;
      auto ref = data::AnimEntryFor(body, action, dir);
      if (!ref) continue;
      // Each frame's name, such as "f0", gets the body, action and direction in front of it.
      for (Picture& p : DecodeAnimation(pair.Entry(ref->entry), ref->mirrored)) {
        p.name = "anim_" + std::to_string(body) + "_" + std::to_string(action) + "_" +
                 std::to_string(dir) + "_" + p.name;
        pictures->push_back(std::move(p));
      }
    }
  }
  return true;
}

bool CollectFile(const Options& o, std::vector<Picture>* pictures) {
  long first = 0, last = 0;
  if (!ParseRange(o.range, &first, &last)) return false;
  auto read = [&](const std::string& name) {
    return platform::ReadWholeFile(platform::JoinPath(o.home, name));
  };
  if (o.kind == "font") {
    auto file = read("fonts.mul");
    if (!file) return false;
    for (Picture& p : DecodeAsciiFonts(*file, int(first), int(last)))
      pictures->push_back(std::move(p));
  } else if (o.kind == "unifont") {
    // Font 0 is unifont.mul and font n is unifontN.mul. Numbers from 3 up are not read, and
    // missing files are skipped rather than failing.
    for (long n = first; n <= last && n < 3; ++n) {
      auto file = read(n == 0 ? "unifont.mul" : "unifont" + std::to_string(n) + ".mul");
      if (!file) continue;
      if (auto p = DecodeUnicodeFont(*file)) {
        p->name = "unifont_" + std::to_string(n);
        pictures->push_back(std::move(*p));
      }
    }
  } else {
    auto file = read("hues.mul");
    if (!file) return false;
    if (auto p = DecodeHues(*file, int(first), int(last))) {
      p->name = "hues_" + std::to_string(first) + "_" + std::to_string(last);
      pictures->push_back(std::move(*p));
    }
  }
  return true;
}

bool ApplyHue(const Options& o, std::vector<Picture>& pictures) {
  auto file = platform::ReadWholeFile(platform::JoinPath(o.home, "hues.mul"));
  if (!file) {
    std::fprintf(stderr, "export: hues.mul is missing in %s\n", o.home.c_str());
    return false;
  }
  data::HueTable hues;
  hues.Load(*file);
  for (Picture& p : pictures)
    for (uint16_t& px : p.pixels) px = hues.Apply(uint16_t(o.hue), px);
  return true;
}

// Nearest-neighbour enlarging: target pixel (x, y) copies source pixel (x / n, y / n).
Picture Enlarge(const Picture& p, int n) {
  Picture big;
  big.name = p.name;
  big.Resize(p.width * n, p.height * n);
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x)
      big.Row(y)[x] = p.pixels[size_t(y / n) * size_t(p.width) + size_t(x / n)];
  return big;
}

}  // namespace

int RunExport(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, &o)) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  std::vector<Picture> pictures;
  bool ok = false;
  // An unknown kind leaves ok false and so ends with the usage.
  if (o.kind == "land" || o.kind == "static" || o.kind == "gump" || o.kind == "texture")
    ok = CollectIndexed(o, &pictures);
  else if (o.kind == "anim")
    ok = CollectAnimation(o, &pictures);
  else if (o.kind == "font" || o.kind == "unifont" || o.kind == "hues")
    ok = CollectFile(o, &pictures);
  if (!ok) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  if (o.hue != 0 && !ApplyHue(o, pictures)) return 1;
  if (o.scale > 1)
    for (Picture& p : pictures) p = Enlarge(p, int(o.scale));
  if (!o.sheet.empty()) {
    // The sheet replaces every picture, so one PNG named after --sheet is written.
    Picture sheet = ContactSheet(pictures, 1400);
    sheet.name = o.sheet;
    pictures = {std::move(sheet)};
  }
  std::error_code made;
  // An existing directory is not an error. Only a real failure sets the code.
  std::filesystem::create_directories(o.out, made);
  if (made) {
    std::fprintf(stderr, "export: cannot create %s: %s\n", o.out.c_str(), made.message().c_str());
    return 1;
  }
  int written = 0;
  for (const Picture& p : pictures) {
    std::string path = platform::JoinPath(o.out, p.name + ".png");
    // Stops at the first failed write, and files already written stay.
    if (!SavePicturePng(p, path)) {
      std::fprintf(stderr, "export: cannot write %s\n", path.c_str());
      return 1;
    }
    ++written;
  }
  std::printf("%d picture%s written to %s\n", written, written == 1 ? "" : "s", o.out.c_str());
  return 0;
}

}  // namespace kv::artgen
