#pragma once
// A spellbook open on the screen: the index of each circle's spells the book holds, then
// a page per spell. A double click on a spell casts it and closes the book to its small
// picture; the top corners turn to the first and the last spread with a rustle, a single
// click on a corner or on an index row turns one spread or to that spell's page. The book
// moves with the pointer; a scroll let go over it goes into the book.
#include <cstdint>

#include "gumps/click_timing.h"
#include "gumps/gump.h"
#include "gumps/gump_context.h"
#include "gumps/item_hands.h"
#include "gumps/spellbook_pages.h"

namespace kv::world {
class ContainerObject;
}  // namespace kv::world

namespace kv::gumps {

class CSpellbookGump final : public CGump {
 public:
  static constexpr int kBookArt = 0x8AC;
  static constexpr int kMinimizedArt = 0x8BA;
  static constexpr int kLeftCornerArt = 0x8BB;
  static constexpr int kRightCornerArt = 0x8BC;
  static constexpr uint16_t kPageSound = 0x55;

  // x = -1 centres the book on (320, 240). It opens on the index of the circle of the
  // last spell cast when it holds that spell.
  CSpellbookGump(const GumpContext& context, ItemHands& hands, world::ContainerObject& book, int x,
                 int y);
  ~CSpellbookGump() override;

  std::string_view name() const override { return "spellbook gump"; }
  std::string_view kind() const override { return "CSpellbookGump"; }
  std::string title() const override;
  bool IsBook() const override { return true; }
  bool IsSpellbook() const override { return true; }
  bool AcceptsDrop() const override { return true; }

  void OnLeftDown(int x, int y) override;
  void OnLeftUp(int x, int y) override;
  void OnRightUp(int x, int y) override;
  void OnCapturedMove(int x, int y) override;
  void OnMouseIdle() override;
  void OnKey(uint32_t code) override;
  void OnMinimizedChanged() override;

  // The spell of the index row under a local point, or -1.
  int SpellAt(int x, int y) const;
  // The spell shown on the spell page under a local point, or -1.
  int SpellPageAt(int x, int y) const;
  // A held item let go over the book; false when it cannot go in.
  bool DropHere();
  // The book's contents changed: the pages are made again.
  void Render();
  // The book is going away: the window no longer reads it.
  void ForgetBook();

  int page() const { return page_; }
  const SpellbookPages& pages() const { return pages_; }
  world::ContainerObject* book() const { return book_; }

 private:
  void ReadPages();
  void DrawIndexPage(Bitmap& frame, int circle, int left, int headingX);
  void DrawSpellPage(Bitmap& frame, int spell, int left);
  void DoubleClick(int x, int y);
  void SingleClick(int x, int y);
  void TurnTo(int page);
  void Cast(int spell);
  bool OnCorner(int art, int cornerX, int x, int y) const;
  int RowHeight() const;

  GumpContext context_;
  ItemHands& hands_;
  world::ContainerObject* book_;
  SpellbookPages pages_;
  uint16_t page_ = 1;
  ClickTiming clicks_;
  bool buttonHeld_ = false;
  int pressX_ = 0, pressY_ = 0;
  int downX_ = 0, downY_ = 0;
};

}  // namespace kv::gumps
