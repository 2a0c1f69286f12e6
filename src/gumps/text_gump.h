#pragma once
// The journal window: the session's lines in their colours, newest at the bottom,
// scrolled back a line at a time (Up, Down, the arrows at its right) or a page at a
// time (Page Up, Page Down), moved by dragging, resized from its lower right corner.
#include <cstdint>
#include <optional>

#include "gumps/gump.h"
#include "gumps/gump_context.h"
#include "gumps/journal_source.h"

namespace kv::gumps {

class CTextGump : public CGump {
 public:
  static constexpr int kDefaultX = 100;
  static constexpr int kDefaultY = 120;
  static constexpr int kDefaultWidth = 300;
  static constexpr int kDefaultHeight = 200;
  static constexpr int kMinWidth = 120;
  static constexpr int kMinHeight = 60;
  // A side never larger than this, whatever a desktop record asks for.
  static constexpr int kMaxSide = 4096;
  static constexpr int kMargin = 6;
  // The arrows and the resize grip: squares of this size at the right edge.
  static constexpr int kHandle = 12;
  static constexpr int kFont = 1;

  CTextGump(const GumpContext& context, const JournalSource& journal, int x, int y, int width,
            int height);

  std::string_view name() const override { return "text gump"; }
  std::string_view kind() const override { return "CTextGump"; }
  std::string title() const override { return "Journal"; }
  bool IsTransparent() const override { return false; }

  void OnLeftDown(int x, int y) override;
  void OnLeftUp(int x, int y) override;
  void OnCapturedMove(int x, int y) override;
  void OnRightUp(int x, int y) override;
  void OnKey(uint32_t code) override;
  void Resize(int width, int height) override;
  void Update() override;
  std::optional<DesktopRecord> DesktopRecordFor(uint32_t playerSerial) const override;

  // Lines scrolled back from the newest.
  int scrollBack() const { return scrollBack_; }
  void ScrollBy(int lines);
  // How many lines fit between the margins.
  int VisibleLines() const;

 private:
  void Redraw();
  int LineHeight() const;

  const GumpContext& context_;
  const JournalSource& journal_;
  std::optional<uint64_t> drawnRevision_;
  int scrollBack_ = 0;
  bool resizing_ = false;
  int gripOffsetX_ = 0, gripOffsetY_ = 0;
};

}  // namespace kv::gumps
