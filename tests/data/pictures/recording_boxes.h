#pragma once
// Message boxes that remember what they were asked to show.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/message_box.h"

namespace kv::test {

class RecordingBoxes : public platform::MessageBoxes {
 public:
  void Show(std::string_view text, std::string_view title, platform::MessageIcon) override {
    shown.emplace_back(std::string(text), std::string(title));
  }
  std::vector<std::pair<std::string, std::string>> shown;
};

}  // namespace kv::test
