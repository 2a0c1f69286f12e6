// The display without a window: the screen is plain memory and input comes only
// from Inject, so scripted runs and tests drive the client with no desktop at all.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

#include "platform/display.h"
#include "platform/quit_signal.h"

namespace kv::platform {
namespace {

class HeadlessDisplayImpl final : public HeadlessDisplay {
 public:
  HeadlessDisplayImpl(const DisplayOptions& options, DesktopInfo desktop) : desktop_(desktop) {
    screen_.Resize(options.width, options.height);
  }

  void Inject(const Event& event) override {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(event);
    }
    ready_.notify_one();
  }
  int PresentCount() const override { return presents_; }

  bool PollEvent(Event& event) override {
    if (QuitSignalled(event)) return true;
    std::lock_guard lock(mutex_);
    return PopLocked(event);
  }

  bool WaitEvent(Event& event, uint32_t ms) override {
    // A signal cannot wake the wait: it is looked for between short slices.
    constexpr uint32_t kSliceMs = 50;
    for (;;) {
      if (QuitSignalled(event)) return true;
      uint32_t slice = std::min(ms, kSliceMs);
      std::unique_lock lock(mutex_);
      ready_.wait_for(lock, std::chrono::milliseconds(slice), [this] { return !queue_.empty(); });
      if (PopLocked(event)) return true;
      ms -= slice;
      if (ms == 0) return false;
    }
  }

  Surface16& Screen() override { return screen_; }
  void Present() override { ++presents_; }
  void ResizeScreen(int width, int height) override {
    if (width > 0 && height > 0) screen_.Resize(width, height);
  }

  void SetTitle(std::string_view) override {}
  DesktopInfo Desktop() const override { return desktop_; }
  void ShowSystemCursor(bool) override {}
  // Like the window, full screen takes the size asked for: the caller keeps it within
  // the desktop.
  void SetFullScreen(bool, int width, int height) override { ResizeScreen(width, height); }
  void SetVsync(bool) override {}
  void SetScale(int) override {}
  bool Headless() const override { return true; }
  void Raise() override {}
  std::string ClipboardText() const override { return clipboard_; }
  void SetClipboardText(std::string text) override { clipboard_ = std::move(text); }

 private:
  static bool QuitSignalled(Event& event) {
    if (!TakeQuitRequest()) return false;
    event = Event{};
    event.type = EventType::Quit;
    return true;
  }

  bool PopLocked(Event& event) {
    if (queue_.empty()) return false;
    event = std::move(queue_.front());
    queue_.pop_front();
    return true;
  }

  DesktopInfo desktop_;
  Surface16 screen_;
  std::atomic<int> presents_ = 0;  // Present may come from the cursor timer thread
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Event> queue_;
  std::string clipboard_;
};

}  // namespace

std::unique_ptr<Display> MakeHeadlessDisplay(const DisplayOptions& options, DesktopInfo desktop) {
  return std::make_unique<HeadlessDisplayImpl>(options, desktop);
}

}  // namespace kv::platform
