/*
 * Prints each message as one line to stderr, "title: text" or just the text when the title is
 * empty, and flushes at once; the icon is ignored.
 */
#include <cstdio>
#include <string>

#include "platform/message_box.h"

namespace kv::platform {
namespace {

class StderrMessageBoxes final : public MessageBoxes {
 public:
  void Show(std::string_view text, std::string_view title, MessageIcon) override {
    std::string line;
    if (!title.empty()) {
      line.append(title);
      line += ": ";
    }
    line.append(text);
    line += '\n';
    // The line is written in a single fwrite and flushed, so it is out whole before Show returns.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
  }
};

}  // namespace

std::unique_ptr<MessageBoxes> MakeStderrMessageBoxes() {
  return std::make_unique<StderrMessageBoxes>();
}

}  // namespace kv::platform
