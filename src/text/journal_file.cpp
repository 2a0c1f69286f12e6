/*
 * Converts each UTF-8 journal line to the file's byte form and appends it to a file opened at the
 * first saved line. JournalLineBytes goes through UTF-16: the ASCII form narrows to Latin-1 and
 * adds LF, and the Unicode form writes each unit low byte first, ending in CR LF.
 */
#include "text/journal_file.h"

#include "platform/files.h"
#include "text/utf16.h"

namespace kv::text {

std::string JournalLineBytes(std::string_view text, bool unicode) {
  std::u16string units = Utf16FromUtf8(text);
  if (!unicode) return Latin1FromUtf16(units) + '\n';
  units += u"\r\n";
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t unit : units) {
    bytes += char(unit & 0xFF);
    bytes += char(unit >> 8);
  }
  return bytes;
}

void JournalFile::SaveJournalLine(std::string_view text, const JournalSaving& saving) {
  if (!saving.save || saving.path.empty()) return;
  if (!file_) {
    const std::string path =
        saving.path.front() == '/' ? saving.path : platform::JoinPath(installDir_, saving.path);
    file_.reset(std::fopen(path.c_str(), "ab"));
    if (!file_) return;
  }
  const std::string bytes = JournalLineBytes(text, saving.unicode);
  std::fwrite(bytes.data(), 1, bytes.size(), file_.get());
  // Flushed after each line so every saved line is on disk while the file stays open.
  std::fflush(file_.get());
}

}  // namespace kv::text
