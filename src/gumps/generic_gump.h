#pragma once
// A window the server describes in its layout language: one picture of every element
// shown now, pages and groups, exclusive radios, check boxes, text entries and buttons.
// A reply button or a right click (unless "noclose") sends the reply and closes it.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "gumps/generic_layout.h"
#include "gumps/gump.h"
#include "gumps/gump_context.h"

namespace kv::gumps {

struct GumpReply {
  uint32_t serial = 0;
  uint32_t gumpId = 0;
  uint32_t buttonId = 0;  // 0: closed by a right click
  GumpReplyContent content;
};

class GenericGump : public CGump {
 public:
  using ReplySink = std::function<void(const GumpReply&)>;
  static constexpr int kTextFont = 1;

  GenericGump(const GumpContext& context, int x, int y, std::string_view layout,
              std::span<const std::u16string> texts, uint32_t serial, uint32_t gumpId,
              ReplySink reply);

  std::string_view name() const override { return "generic gump"; }
  std::string_view kind() const override { return "GenericGump"; }
  std::string title() const override;
  bool ClosesWithAll() const override { return layout_.disposable; }

  bool HitTest(int x, int y) const override;
  void OnLeftDown(int x, int y) override;
  void OnLeftUp(int x, int y) override;
  void OnRightUp(int x, int y) override;
  void OnCapturedMove(int x, int y) override;
  void OnKey(uint32_t code) override;
  void OnFocusLost() override;
  void UpdatePicture() override;

  // Sends the reply (nothing for serial 0); the caller closes the gump.
  void SendReply(uint32_t buttonId);

  int shownPage() const { return shownPage_; }
  const GumpLayout& layout() const { return layout_; }
  const GumpElement* activeEntry() const { return activeEntry_; }
  uint32_t serial() const { return serial_; }
  uint32_t gumpId() const { return gumpId_; }

 private:
  // Sizes the window to cover every element shown now; the picture follows before the
  // next draw (a click or a typed letter changes it, and several may come in one frame).
  void Changed();
  // Draws every element shown now into the one frame.
  void Paint();
  void DrawElement(Bitmap& frame, const GumpElement& e) const;
  // Whether the release acted (stops the handling of the rest).
  bool Release(GumpElement& e, std::vector<GumpElement>& siblings, GumpElement* group, int x,
               int y);
  void BeginEditing(GumpElement& entry);

  GumpContext context_;
  GumpLayout layout_;
  uint32_t serial_;
  uint32_t gumpId_;
  ReplySink reply_;
  int shownPage_ = 1;
  bool pictureStale_ = false;
  bool mouseDown_ = false;
  int downX_ = 0, downY_ = 0;
  GumpElement* pressed_ = nullptr;
  GumpElement* activeEntry_ = nullptr;
};

}  // namespace kv::gumps
