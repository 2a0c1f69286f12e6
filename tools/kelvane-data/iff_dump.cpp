/*
 * Prints the element tree of an IFF file for the command line. The file is loaded through the
 * language-file reader. DumpLevel then walks it recursively and prints each FORM or CHUNK with its
 * tag and size, indented two spaces per level of nesting. Reader warnings and errors go to the
 * error stream through a small adapter.
 */
#include "iff_dump.h"

#include "platform/files.h"
#include "text/iff.h"
#include "text/language_file.h"

namespace kv::demo {
namespace {

class StreamErrors final : public text::TextErrors {
 public:
  explicit StreamErrors(std::ostream& err) : err_(err) {}
  void Warn(std::string_view text, std::string_view title) override {
    err_ << "warning: " << title << ": " << text << "\n";
  }
  void Fatal(std::string_view text, std::string_view title) override {
    err_ << "error: " << title << ": " << text << "\n";
  }

 private:
  std::ostream& err_;
};

// Lists the elements inside the innermost open one; false after a reader error.
bool DumpLevel(text::Iff& iff, int depth, std::ostream& out) {
  const std::string indent(size_t(depth) * 2, ' ');
  while (iff.charsLeft() > 0) {
    const text::IffPeek next = iff.peek();
    // Trailing bytes that do not begin an element end this level without counting as a failure.
    if (next.kind == text::IffKind::None) {
      out << indent << "(" << iff.charsLeft() << " bytes that are no element)\n";
      return true;
    }
    const bool form = next.kind == text::IffKind::Form;
    out << indent << (form ? "FORM " : "CHUNK ") << text::IffTagText(next.tag) << " (" << next.size
        << " bytes)\n";
    // A chunk is skipped whole. A FORM is entered, its contents are dumped one level deeper, and
    // then it is exited. Any failure along that chain aborts the whole dump.
    if (!form) {
      if (!iff.skipElement()) return false;
    } else if (!iff.enterForm(next.tag) || !DumpLevel(iff, depth + 1, out) ||
               !iff.exitForm(next.tag)) {
      return false;
    }
  }
  return true;
}

}  // namespace

int DumpIff(const std::string& path, std::ostream& out, std::ostream& err) {
  StreamErrors errors(err);
  const auto bytes = text::ReadLanguageFile(path, errors, "kelvane-data iff");
  if (!bytes) return 1;
  text::Iff iff(*bytes, path, errors);
  return DumpLevel(iff, 0, out) ? 0 : 1;
}

}  // namespace kv::demo
