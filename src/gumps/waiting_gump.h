#pragma once
// The client's message box: a picture with a text and one button that closes it. It
// takes the keyboard focus while it is open (Enter presses the button) and gives it back
// to the gump that had it. The busy kind keeps the busy cursor up until it closes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "gumps/button_gump.h"
#include "gumps/gump.h"
#include "gumps/gump_context.h"

namespace kv::gumps {

class GumpManager;

struct WaitingOptions {
  // Kept for the caller.
  int value = 0;
  // The second set of button arts; on the tall picture also the busy kind.
  bool variant = false;
  bool tall = false;
};

class CWaitingGump : public CGump {
 public:
  using Options = WaitingOptions;
  // As x: centre the box on the screen.
  static constexpr int kCentred = -1;
  static constexpr int kArt = 0x816;
  static constexpr int kTallArt = 0x474;
  static constexpr int kTallX = 121;
  static constexpr int kTallY = 102;
  static constexpr size_t kMaxTextLength = 1024;

  CWaitingGump(const GumpContext& context, int x, int y, std::string_view text,
               Options options = {});
  // UTF-16 text, shown in the ASCII font (code units above 255 become "?").
  CWaitingGump(const GumpContext& context, int x, int y, std::u16string_view text,
               Options options = {});
  ~CWaitingGump() override;

  std::string_view name() const override { return "waiting gump"; }
  std::string_view kind() const override { return "CWaitingGump"; }
  std::string title() const override { return text_; }
  bool IsWaiting() const override { return true; }
  bool IsInGameArea() const override { return true; }
  bool ClosesWithAll() const override { return false; }

  void OnAttached() override;
  void OnKey(uint32_t code) override;
  void OnLeftDown(int x, int y) override;
  void OnLeftUp(int x, int y) override;

  const std::string& text() const { return text_; }
  int value() const { return options_.value; }
  bool tall() const { return options_.tall; }
  bool busy() const { return busy_; }
  CButtonGump* button() const { return button_; }
  // Whether the text fits the small box's text area (true when that cannot be told).
  static bool FitsNormalBox(const GumpContext& context, std::string_view text);
  // Called when the button (or Enter) dismisses the box, before it closes.
  std::function<void(CWaitingGump&)> onDismiss;

 private:
  void Build(const GumpContext& context);
  void AddButton(const GumpContext& context);
  void Dismiss();

  std::string text_;
  Options options_;
  bool centred_ = false;
  bool busy_ = false;
  BusyCount* busyCount_ = nullptr;
  CGump* previousFocus_ = nullptr;
  CButtonGump* button_ = nullptr;
};

// Opens a message box centred on the screen as the modal gump (the tall one when the text
// does not fit the small one); returns it.
CWaitingGump* OpenModalMessage(GumpManager& manager, std::string_view text,
                               WaitingOptions options = {});

}  // namespace kv::gumps
