#pragma once
#include <memory>
#include <string_view>

namespace kv::platform {

enum class MessageIcon { None, Information, Error };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Modal in a window; in headless mode printed to stderr and never blocking.
  virtual void Show(std::string_view text, std::string_view title, MessageIcon icon) = 0;
};

std::unique_ptr<MessageBoxes> MakeSdlMessageBoxes();
std::unique_ptr<MessageBoxes> MakeStderrMessageBoxes();

}  // namespace kv::platform
