#pragma once
// Asks the server for help on the world object under the pointer once the pointer has
// rested on it: one request per hover. It runs only while enabled and in the world,
// and goes back to idle once the tip is gone or the pointer has left the object.
#include <cstdint>
#include <optional>

namespace kv::gumps {

class PopupHelp {
 public:
  // The longest wait for the server's tip.
  static constexpr uint32_t kAnswerWait = 1999;

  struct Tick {
    uint32_t now = 0;
    int mouseX = 0;
    int mouseY = 0;
    // The serial of the object under the pointer; 0 for none.
    uint32_t object = 0;
    bool inWorld = false;
    bool enabled = true;
    uint32_t preDelay = 1000;
    bool persistent = true;
    // The server's tip is on screen.
    bool tipShown = false;
  };

  // The serial to ask about now, if any.
  std::optional<uint32_t> Update(const Tick& tick);
  int state() const { return state_; }

 private:
  void Idle(const Tick& tick);

  int state_ = 0;
  uint32_t since_ = 0;
  uint32_t candidate_ = 0;
  uint32_t lastAsked_ = 0;
  int lastX_ = -1;
  int lastY_ = -1;
  bool tipSeen_ = false;
};

}  // namespace kv::gumps
