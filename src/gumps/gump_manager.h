#pragma once
// The one owner of the live gumps: the top-level list (topmost first), the keyboard
// focus, the modal gump, the capture and hover, the per-tick update and the drawing of
// the gump layer over the world.
//
// Deletions asked for during an input call, an update or a callback wait until the
// outermost such call returns; every reference to a deleted gump is cleared first.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/rect.h"
#include "gumps/gump.h"
#include "gumps/gump_canvas.h"
#include "gumps/gump_context.h"
#include "gumps/gump_observer.h"
#include "gumps/minimize_slots.h"
#include "gumps/tool_tips.h"
#include "render/frame_layers.h"

namespace kv::gumps {

class GumpManager final : public render::FrameOverlay {
 public:
  explicit GumpManager(GumpContext context, int screenWidth = render::kGameWidth,
                       int screenHeight = render::kGameHeight);
  ~GumpManager() override;
  GumpManager(const GumpManager&) = delete;
  GumpManager& operator=(const GumpManager&) = delete;

  const GumpContext& context() const { return context_; }
  void SetRequests(GumpRequests* requests) { context_.requests = requests; }
  void SetOptionsHost(OptionsHost* host) { context_.options = host; }
  void SetObserver(GumpObserver* observer) { observer_ = observer; }
  void SetRadar(const RadarSource* radar) { context_.radar = radar; }
  // Changed areas are queued in this buffer for the next redraw; null: none.
  void SetBuffer(render::BackBuffer* buffer) { buffer_ = buffer; }
  void SetScreenSize(int width, int height);
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  Rect screen() const { return {0, 0, screenWidth_, screenHeight_}; }

  // --- The top-level list.
  // Links the gump at the top of the list (or of the parent's children); returns it.
  CGump* AddGump(std::unique_ptr<CGump> gump, CGump* parent = nullptr);
  template <class T>
  T* Add(std::unique_ptr<T> gump, CGump* parent = nullptr) {
    return static_cast<T*>(AddGump(std::move(gump), parent));
  }
  // Topmost first.
  const std::vector<std::unique_ptr<CGump>>& gumps() const { return gumps_; }
  CGump* head() const { return gumps_.empty() ? nullptr : gumps_.front().get(); }
  void BringToFront(CGump& gump, bool byProgram);
  // The gump under a screen point: with a modal gump only inside it. Barks belonging
  // to anything but a mobile or a corpse are passed over when `barksNeedMobile`.
  CGump* FindGumpAt(int x, int y, const CGump* exclude, bool barksNeedMobile) const;
  // Deletes the gump once the current call has returned (at once outside any call).
  void RequestDelete(CGump& gump);
  // Every top-level gump the test picks; safe from anywhere (the list is walked first).
  template <class Test>
  void CloseEvery(Test test) {
    CallScope scope(*this);
    std::vector<CGump*> doomed;
    for (const auto& gump : gumps_) {
      if (!gump->closing() && test(static_cast<const CGump&>(*gump))) doomed.push_back(gump.get());
    }
    for (CGump* gump : doomed) RequestDelete(*gump);
  }
  // Every top-level gump whose ClosesWithAll is true.
  void CloseClosableGumps();
  // Every top-level gump but the map, the game-area edge and input gumps.
  void CloseWorldGumps();
  // Every gump, now (leaving the world, tear-down).
  void CloseAll();
  // Opens the window a layout record describes; false when this client has no such
  // window (the record is then kept for the next save).
  bool RestoreFromDesktop(const DesktopRecord& record);
  // The record of that type waiting for the server to open its window (the skills
  // window's, once the skill list answers), taken out of the table.
  std::optional<DesktopRecord> TakePending(uint8_t type);
  // The chat window's layout record: from the layout file, or from the window when it
  // closed; written back while the window is not open.
  const std::optional<DesktopRecord>& chatRecord() const { return chatRecord_; }
  void SetChatRecord(std::optional<DesktopRecord> record) { chatRecord_ = std::move(record); }
  // Makes the gump the modal one and adds it at the top.
  CGump* OpenModal(std::unique_ptr<CGump> gump);

  // --- Focus, modal, capture, hover.
  void SetFocus(CGump* gump);
  void KillFocus();
  CGump* focus() const { return focus_; }
  CGump* modal() const { return modal_; }
  CGump* capture() const { return capture_; }
  void SetCapture(CGump* gump) { capture_ = gump; }
  CGump* hover() const { return hover_; }
  // The pointer as last seen by Tick (screen pixels).
  int mouseX() const { return mouseX_; }
  int mouseY() const { return mouseY_; }

  // --- Input (screen pixels). The presses answer whether a gump took them.
  bool LeftDown(int x, int y);
  void LeftUp(int x, int y);
  bool RightDown(int x, int y);
  void RightUp(int x, int y);
  // Every tick: the capture follows the pointer, hover and idle calls.
  void MouseTick(int x, int y);
  // Navigation keys (virtual-key codes) and characters for the focus gump; true when
  // a focus gump took them.
  bool KeyDown(uint32_t virtualKey);
  bool Char(uint32_t character);

  // Every tick: Update on every top-level gump (a gump may close itself).
  void UpdateGumps();

  // --- Drawing.
  // Marks a screen rectangle for the next redraw.
  void Invalidate(const Rect& rect);
  void DrawOver(platform::Surface16& screen, const Rect& gameArea) override;
  std::span<const Rect> DrawnAreas() const override { return drawnAreas_; }
  // Draws every gump into `buffer` inside `clip` (tests).
  void DrawGumps(render::BackBuffer& buffer, const Rect& clip);

  MinimizeSlots& minimizeSlots() { return slots_; }
  ToolTips& toolTips() { return toolTips_; }

  // Called by CGump's destructor: every reference to the gump goes.
  void Forget(const CGump& gump);
  // Whether the gump (or an ancestor) is being deleted.
  bool busy() const { return depth_ > 0; }

  // Keeps deletions waiting while an input call or update runs.
  class CallScope {
   public:
    explicit CallScope(GumpManager& manager) : manager_(manager) { ++manager_.depth_; }
    ~CallScope() {
      if (--manager_.depth_ == 0) manager_.FlushDeletions();
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

   private:
    GumpManager& manager_;
  };

 private:
  void FlushDeletions();
  void DeleteNow(CGump& gump);
  std::unique_ptr<CGump> Unlink(CGump& gump);
  CGump* RightTarget(int x, int y) const;
  void DrawPass(GumpCanvas& canvas, const Rect& clip);

  GumpContext context_;
  GumpObserver* observer_ = nullptr;
  render::BackBuffer* buffer_ = nullptr;
  int screenWidth_;
  int screenHeight_;
  std::vector<std::unique_ptr<CGump>> gumps_;
  std::vector<CGump*> pendingDeletes_;
  std::optional<DesktopRecord> chatRecord_;
  CGump* focus_ = nullptr;
  CGump* modal_ = nullptr;
  CGump* capture_ = nullptr;
  CGump* hover_ = nullptr;
  int mouseX_ = 0;
  int mouseY_ = 0;
  int depth_ = 0;
  bool destroying_ = false;
  MinimizeSlots slots_;
  ToolTips toolTips_;
  std::vector<DesktopRecord> pending_;
  // Per drawing pass: the opaque band of each top-level gump, topmost first.
  std::vector<Rect> occluders_;
  std::vector<Rect> drawnAreas_;
};

// Local coordinates of a screen point for a gump.
inline int ScreenToLocalX(const CGump& gump, int x) { return x - gump.LocalToScreenX(0); }
inline int ScreenToLocalY(const CGump& gump, int y) { return y - gump.LocalToScreenY(0); }

}  // namespace kv::gumps
