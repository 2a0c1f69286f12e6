/*
 * Reads and writes the two word-list files and checks names against the loaded ignore list. Each
 * Parse and Write pair converts between raw bytes and a list. LoadWordLists reads each file under
 * a size cap and parses it. SaveWordLists serializes both lists and writes each file whole.
 */
#include "text/word_lists.h"

#include <cctype>

#include "platform/files.h"

namespace kv::text {
namespace {

// Each ignore record is a 30-byte name followed by its 4-byte value, 34 bytes in all.
constexpr size_t kIgnoreRecordBytes = kIgnoreNameBytes + 4;
constexpr char16_t kObscureShift = 13;
// A list file is small; anything larger is not one.
constexpr size_t kMaxListFileBytes = 4u << 20;

}  // namespace

std::vector<IgnoredName> ParseIgnoreList(Bytes file) {
  std::vector<IgnoredName> names;
  // Reads whole records only: a 70-byte file yields two records and ignores the last 2 bytes.
  for (size_t at = 0; at + kIgnoreRecordBytes <= file.size(); at += kIgnoreRecordBytes) {
    IgnoredName entry;
    // Stops at the first NUL; a name that fills all 30 bytes has none.
    for (size_t i = 0; i < kIgnoreNameBytes && file[at + i] != 0; ++i) {
      entry.name += char(file[at + i]);
    }
    entry.value = LoadLE32(file.data() + at + kIgnoreNameBytes);
    names.push_back(std::move(entry));
  }
  return names;
}

std::vector<uint8_t> WriteIgnoreList(std::span<const IgnoredName> names) {
  // The buffer is zero-filled, so a name shorter than 30 bytes is NUL-padded and a longer one is
  // cut at 30.
  std::vector<uint8_t> out(names.size() * kIgnoreRecordBytes, 0);
  for (size_t n = 0; n < names.size(); ++n) {
    uint8_t* record = out.data() + n * kIgnoreRecordBytes;
    const std::string& name = names[n].name;
    for (size_t i = 0; i < name.size() && i < kIgnoreNameBytes; ++i) record[i] = uint8_t(name[i]);
    StoreLE32(record + kIgnoreNameBytes, names[n].value);
  }
  return out;
}

std::vector<std::u16string> ParseObscenityList(Bytes file) {
  std::vector<std::u16string> words;
  std::u16string word;
  auto finish = [&] {
    if (!word.empty()) words.push_back(word.substr(0, kMaxObsceneUnits));
    word.clear();
  };
  // A trailing odd byte is ignored.
  for (size_t at = 0; at + 2 <= file.size(); at += 2) {
    // Undoes the stored shift modulo 65536, so a stored 0x0017 reads as 0x000A, a newline.
    const auto unit = char16_t(LoadLE16(file.data() + at) - kObscureShift);
    if (unit == u'\n' || unit == u'\r') {
      // Either separator ends a word, and finish drops the empty word between \r and \n.
      finish();
    } else {
      word += unit;
    }
  }
  finish();
  return words;
}

std::vector<uint8_t> WriteObscenityList(std::span<const std::u16string> words) {
  std::vector<uint8_t> out;
  auto put = [&out](char16_t unit) {
    const auto stored = uint16_t(unit + kObscureShift);
    out.push_back(uint8_t(stored));
    out.push_back(uint8_t(stored >> 8));
  };
  for (const std::u16string& word : words) {
    for (char16_t unit : std::u16string_view(word).substr(0, kMaxObsceneUnits)) put(unit);
    // Every word, empty ones included, ends with an encoded newline, so an empty word disappears
    // on the next parse.
    put(u'\n');
  }
  return out;
}

void WordLists::LoadWordLists(const std::string& installDir) {
  auto ignore =
      platform::ReadRegularFile(platform::JoinPath(installDir, "ignore.lst"), kMaxListFileBytes);
  ignored = ignore.status == platform::FileReadStatus::Ok ? ParseIgnoreList(ignore.bytes)
                                                          : std::vector<IgnoredName>();
  auto obscene =
      platform::ReadRegularFile(platform::JoinPath(installDir, "kvobscene.lst"), kMaxListFileBytes);
  // The this-> is required because the local result shadows the member.
  this->obscene = obscene.status == platform::FileReadStatus::Ok ? ParseObscenityList(obscene.bytes)
                                                                 : std::vector<std::u16string>();
}

bool WordLists::SaveWordLists(const std::string& installDir) const {
  auto asText = [](const std::vector<uint8_t>& bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  };
  const std::vector<uint8_t> ignore = WriteIgnoreList(ignored);
  const std::vector<uint8_t> words = WriteObscenityList(obscene);
  // Both writes run before their results are combined, so a failed first file does not stop the
  // second.
  const bool ignoreSaved =
      platform::WriteFileAtomically(platform::JoinPath(installDir, "ignore.lst"), asText(ignore));
  const bool wordsSaved =
      platform::WriteFileAtomically(platform::JoinPath(installDir, "kvobscene.lst"), asText(words));
  return ignoreSaved && wordsSaved;
}

bool WordLists::IsIgnored(std::string_view name) const {
  auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      // The cast to unsigned char keeps tolower's argument in range for bytes above 0x7F. Case is
      // folded according to the current C locale.
      if (std::tolower(static_cast<unsigned char>(a[i])) !=
          std::tolower(static_cast<unsigned char>(b[i]))) {
        return false;
      }
    }
    return true;
  };
  for (const IgnoredName& entry : ignored) {
    if (same(entry.name, name)) return true;
  }
  return false;
}

}  // namespace kv::text
