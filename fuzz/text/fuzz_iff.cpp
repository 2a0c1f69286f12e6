// Language files as a damaged or hostile install may hold them. The first byte picks the
// reader: even a section file, odd "langcode.iff"; the rest is the file. Whatever loads
// must answer every lookup from inside what was read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "text/language_codes.h"
#include "text/language_section.h"

namespace {

kv::text::SilentTextErrors errors;

void CheckSection(std::span<const uint8_t> file) {
  kv::text::LanguageSection section(errors);
  if (!section.load(file, "fuzz.iff")) {
    if (section.stringCount() != 0) std::abort();
    return;
  }
  if (section.stringCount() <= 0 || size_t(section.stringCount()) > file.size()) std::abort();
  size_t units = 0;
  for (int n = -1; n <= section.stringCount(); ++n) {
    if (auto text = section.getStr(n)) units += text->size();
    (void)section.colour(n);
    (void)section.time(n);
  }
  if (units > file.size()) std::abort();
  (void)section.getStrForFrame(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> file(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    CheckSection(file);
  } else if (auto codes = kv::text::ParseLanguageCodes(file, "langcode.iff", errors)) {
    if (codes->size() > kv::text::kMaxLanguageCodes) std::abort();
  }
  return 0;
}
