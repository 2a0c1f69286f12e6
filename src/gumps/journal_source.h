#pragma once
// The journal's lines as the journal window reads them: the session's lines, oldest
// first, each with its colour.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kv::gumps {

struct JournalLineView {
  std::string_view text;  // UTF-8
  uint16_t hue = 0;
};

class JournalSource {
 public:
  virtual ~JournalSource() = default;
  virtual size_t JournalSize() const = 0;
  // 0 is the oldest line kept.
  virtual JournalLineView JournalAt(size_t index) const = 0;
  // Changes whenever a line is added.
  virtual uint64_t JournalRevision() const = 0;
};

}  // namespace kv::gumps
