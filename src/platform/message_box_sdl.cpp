/*
 * Shows messages as SDL dialogs that have no parent window. When SDL reports that it could not
 * show one, the message goes to the stderr printer instead.
 */
#include <SDL.h>

#include <string>

#include "platform/message_box.h"

namespace kv::platform {
namespace {

// The None icon maps to 0, which asks SDL for no icon flag.
uint32_t SdlFlags(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error:
      return SDL_MESSAGEBOX_ERROR;
    case MessageIcon::Information:
      return SDL_MESSAGEBOX_INFORMATION;
    case MessageIcon::None:
      break;
  }
  return 0;
}

class SdlMessageBoxes final : public MessageBoxes {
 public:
  SdlMessageBoxes() : fallback_(MakeStderrMessageBoxes()) {}

  void Show(std::string_view text, std::string_view title, MessageIcon icon) override {
    // The copies give SDL the NUL-terminated strings it needs, because a string_view need not end
    // in one.
    std::string textCopy(text), titleCopy(title);
    if (SDL_ShowSimpleMessageBox(SdlFlags(icon), titleCopy.c_str(), textCopy.c_str(), nullptr) !=
        0) {
      fallback_->Show(text, title, icon);
    }
  }

 private:
  std::unique_ptr<MessageBoxes> fallback_;
};

}  // namespace

std::unique_ptr<MessageBoxes> MakeSdlMessageBoxes() { return std::make_unique<SdlMessageBoxes>(); }

}  // namespace kv::platform
