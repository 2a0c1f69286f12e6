/*
 * Makes the tutorial pictures shown during character creation. Page paints a parchment panel with
 * a wood border, an outlined title, a rule under it, and centred lines of text. EncodeTga turns
 * the result into an uncompressed TGA. WriteTutorialPictures writes the general page with seed 7,
 * then one page per demo skill with seed 100 + index, named by that index.
 */
#include "tutorial_pictures.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "byte_sink.h"
#include "demo_skills.h"
#include "draw.h"
#include "gump_style.h"
#include "indexed_file.h"

namespace kv::artgen {
namespace {

// Uncompressed 24-bit, rows bottom-up as the format stores them by default.
std::vector<uint8_t> EncodeTga(const Canvas& c) {
  ByteSink out;
  out.U8(0);  // no image id
  out.U8(0);  // no colour map
  out.U8(2);  // true colour
  // These five zero bytes are the empty colour map spec, followed by an x and y origin of zero.
  for (int i = 0; i < 5; ++i) out.U8(0);
  out.U16(0);
  out.U16(0);
  out.U16(uint16_t(c.Width()));
  out.U16(uint16_t(c.Height()));
  out.U8(24);
  // A descriptor of 0 puts the origin at the bottom left, which is why the rows below run from the
  // last row up to the first.
  out.U8(0);
  for (int y = c.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < c.Width(); ++x) {
      const Rgb p = c.At(x, y);
      // TGA stores each pixel as blue, green, red.
      out.U8(p.b);
      out.U8(p.g);
      out.U8(p.r);
    }
  }
  return out.Take();
}

Canvas Page(TextRenderer& text, std::string_view title, const std::vector<std::string>& lines,
            uint32_t seed) {
  Canvas c = Panel(kTutorialWidth, kTutorialHeight, Skin::Parchment, Skin::Wood, 8, seed);
  const Rgb shadow = MakeRgb(250, 236, 200);
  text.DrawCentred(c, Typeface::SerifBold, 22, kTutorialWidth / 2, 48, title, kInk, &shadow);
  FillRect(c, 60, 60, kTutorialWidth - 60, 61, MakeRgb(120, 90, 50));
  // Body lines sit 24 pixels apart starting at baseline 100, so the five general lines end at
  // baseline 196.
  int baseline = 100;
  for (const std::string& line : lines) {
    text.DrawCentred(c, Typeface::Serif, 15, kTutorialWidth / 2, baseline, line, kInk, nullptr);
    baseline += 24;
  }
  return c;
}

}  // namespace

void WriteTutorialPictures(TextRenderer& text, const std::string& outDir) {
  const std::string dir = outDir + "/tutorial";
  std::error_code error;
  // The error_code overload does not throw, and a directory that already exists is not an error.
  std::filesystem::create_directories(dir, error);
  if (error) throw std::runtime_error("cannot make " + dir);
  const Canvas general =
      Page(text, "Welcome to Kelvane Online",
           {"A character is three statistics and three skills.",
            "Strength, dexterity and intelligence share", "65 points, each from 10 to 45.",
            "The skills you choose now are where you begin;", "the rest you learn by doing."},
           7);
  WriteOutputFile(dir, "1gen.tga", EncodeTga(general));
  for (size_t i = 0; i < demo::kDemoSkills.size(); ++i) {
    const demo::DemoSkill& skill = demo::kDemoSkills[i];
    const Canvas page =
        Page(text, skill.name,
             {skill.usable ? "Use it from the skills window when you need it."
                           : "It rises as you work at it in the world.",
              "A starting value gives you a head start;", "practice does the rest."},
             uint32_t(100 + i));
    char name[32];
    // The index is padded to two digits, so index 3 gives "skill03.tga".
    std::snprintf(name, sizeof name, "skill%02zu.tga", i);
    WriteOutputFile(dir, name, EncodeTga(page));
  }
}

}  // namespace kv::artgen
