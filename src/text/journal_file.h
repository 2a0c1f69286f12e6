#pragma once
// The journal saved to a file: each line appended as it comes, the file opened in binary
// append mode at the first line and kept open to the end. ASCII lines end in LF; in the
// Unicode form each line is UTF-16 little-endian ending in CR LF (units 13, 10).
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace kv::text {

struct JournalSaving {
  bool save = false;     // SaveJournal
  std::string path;      // JournalSaveFile; relative to the install directory
  bool unicode = false;  // JournalSaveUnicode
};

class JournalFile {
 public:
  explicit JournalFile(std::string installDir) : installDir_(std::move(installDir)) {}

  // `text` is UTF-8. A file that cannot be opened is tried again with the next line.
  void SaveJournalLine(std::string_view text, const JournalSaving& saving);

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::string installDir_;
  std::unique_ptr<std::FILE, Closer> file_;
};

// The bytes one journal line adds to the file.
std::string JournalLineBytes(std::string_view text, bool unicode);

}  // namespace kv::text
