/*
 * Turns the demo language texts into IFF files and writes them under the install directory. Every
 * section file shares one frame from SectionFile: a DATA form holding a LANG form whose INFO chunk
 * gives the character size, the string count and the name, after which a callback adds the
 * section's own chunks. WriteLanguageFiles creates the language folder first, then writes the code
 * table, the intro section and each text section in turn, stopping at the first write that fails.
 */
#include "language_files.h"

#include <filesystem>
#include <functional>

#include "iff_writer.h"
#include "install_files.h"

namespace kv::demo {
namespace {

constexpr const char* kLanguageCode = "ENU";

// Copies each byte into one 16-bit unit, so only ASCII text comes out as the same characters.
std::u16string Widen(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// DATA > LANG > INFO, then what `body` adds inside LANG.
std::vector<uint8_t> SectionFile(std::string_view name, int charSize, int count,
                                 const std::function<void(IffWriter&)>& body) {
  IffWriter iff;
  iff.BeginForm("DATA");
  iff.BeginForm("LANG");
  iff.BeginChunk("INFO");
  iff.Int32(charSize);
  iff.Int32(0);
  iff.Text8(name);
  iff.Int32(0);
  iff.Int32(count);
  // INFO is closed before body runs, so the callback's chunks become siblings of INFO inside LANG;
  // the two End calls after it close LANG and then DATA.
  iff.End();
  body(iff);
  iff.End();
  iff.End();
  return iff.Finish();
}

}  // namespace

std::vector<uint8_t> SerializeLanguageCodes() {
  IffWriter iff;
  iff.BeginForm("DATA");
  iff.BeginForm("LANG");
  iff.BeginForm("WIN3");
  iff.BeginChunk("CODE");
  iff.Text8(kLanguageCode);
  iff.Int32(0x0409);
  iff.Text8("English");
  iff.Text8("English (United States)");
  iff.End();
  iff.End();
  iff.End();
  iff.End();
  return iff.Finish();
}

std::vector<uint8_t> SerializeSection(const DemoSection& section) {
  std::vector<std::string_view> texts(size_t(section.count));
  // Each entry is placed by its number, so unlisted numbers stay empty texts; at() throws
  // std::out_of_range for a number outside 0..count-1, and a repeated number keeps the later text.
  for (const NumberedText& entry : section.strings) texts.at(size_t(entry.number)) = entry.text;
  return SectionFile(section.name, section.utf16 ? 2 : 1, section.count, [&](IffWriter& iff) {
    iff.BeginChunk("TEXT");
    for (std::string_view text : texts) {
      if (section.utf16) {
        iff.Text16(Widen(text));
      } else {
        iff.Text8(text);
      }
    }
    iff.End();
  });
}

std::vector<uint8_t> SerializeIntroSection(const std::vector<IntroLine>& lines) {
  // The five chunks are parallel arrays in line order: entry i of TEXT, FONT, COLR (three values),
  // POSN (two) and TIME (two) all describe line i.
  return SectionFile("intro", 1, int(lines.size()), [&](IffWriter& iff) {
    iff.BeginChunk("TEXT");
    for (const IntroLine& line : lines) iff.Text8(line.text);
    iff.End();
    iff.BeginChunk("FONT");
    for (const IntroLine& line : lines) iff.Int32(line.font);
    iff.End();
    iff.BeginChunk("COLR");
    for (const IntroLine& line : lines) {
      iff.Int32(line.red);
      iff.Int32(line.green);
      iff.Int32(line.blue);
    }
    iff.End();
    iff.BeginChunk("POSN");
    for (const IntroLine& line : lines) {
      iff.Int32(line.x);
      iff.Int32(line.y);
    }
    iff.End();
    iff.BeginChunk("TIME");
    for (const IntroLine& line : lines) {
      iff.Int32(line.first);
      iff.Int32(line.last);
    }
    iff.End();
  });
}

bool WriteLanguageFiles(const std::string& dir) {
  const std::string languageDir = "language/" + std::string(kLanguageCode);
  std::error_code failed;
  std::filesystem::create_directories(std::filesystem::path(dir) / languageDir, failed);
  if (failed) return false;
  if (!WriteFile(dir, "language/langcode.iff", SerializeLanguageCodes())) return false;
  if (!WriteFile(dir, languageDir + "/intro.iff", SerializeIntroSection(DemoIntroLines()))) {
    return false;
  }
  for (const DemoSection& section : DemoTextSections()) {
    const std::string name = languageDir + "/" + std::string(section.name) + ".iff";
    if (!WriteFile(dir, name, SerializeSection(section))) return false;
  }
  return true;
}

}  // namespace kv::demo
