// The spellbook, the trade window, the shop list and the bill.
#include <cmath>

#include "draw.h"
#include "families.h"
#include "gump_ids.h"
#include "gump_style.h"

namespace kv::artgen {
namespace {

// An open book: leather cover, two pages with a gutter between them.
Canvas Spellbook(uint32_t seed) {
  Canvas c(384, 228);
  FillRect(c, 0, 6, 384, 228, [&](int x, int y) { return SkinAt(Skin::Leather, x, y, seed); });
  Bevel(c, Box{0, 6, 384, 228}, 2, MakeRgb(150, 100, 60), MakeRgb(40, 24, 12));
  for (int page = 0; page < 2; ++page) {
    int x0 = page == 0 ? 14 : 194, x1 = page == 0 ? 190 : 370;
    FillRect(c, x0, 0, x1, 216, [&](int x, int y) {
      Rgb p = SkinAt(Skin::Paper, x, y, seed + 3);
      // Darker toward the gutter, where the pages curve down.
      float gutter = page == 0 ? float(x1 - x) : float(x - x0);
      if (gutter < 14.0f) p = Scale(p, 0.72f + 0.02f * gutter);
      float top = std::fabs(float(x) - float(x0 + x1) * 0.5f) / float(x1 - x0);
      return (float(y) < 3.0f + 6.0f * top) ? Rgb{} : p;
    });
    for (int x = x0; x < x1; ++x)
      for (int y = 0; y < 10; ++y)
        if (c.At(x, y) == Rgb{}) c.Erase(x, y);
  }
  // A ribbon marker hanging from the gutter.
  FillRect(c, 190, 200, 194, 228, MakeRgb(150, 20, 30));
  return c;
}

Canvas PageCorner(bool right) {
  Canvas c(24, 24);
  FillPolygon(c,
              right ? std::initializer_list<Pt>{Pt{0, 0}, Pt{24, 0}, Pt{24, 24}}
                    : std::initializer_list<Pt>{Pt{0, 0}, Pt{24, 0}, Pt{0, 24}},
              [&](int x, int y) {
                return Scale(MakeRgb(236, 228, 204),
                             0.8f + 0.01f * float(right ? 24 - x + y : x + y));
              });
  return c;
}

Canvas ClosedBook(uint32_t seed) {
  Canvas c(44, 38);
  FillRect(c, 2, 4, 42, 36, [&](int x, int y) { return SkinAt(Skin::Leather, x, y, seed); });
  FillRect(c, 38, 6, 42, 34, MakeRgb(236, 228, 204));
  Bevel(c, Box{2, 4, 42, 36}, 1, MakeRgb(160, 110, 60), MakeRgb(40, 24, 12));
  FillPolygon(c, {Pt{20, 12}, Pt{26, 20}, Pt{20, 28}, Pt{14, 20}}, MakeRgb(220, 190, 80));
  return c;
}

// The client lays its parts over this: the player's acceptance box at (52, 29) and name
// at (84, 40), the player's offer (a 112 x 64 slip, gump 0x52) at (46, 88); the other
// party's offer at (192, 71), box at (266, 160) and name ending at x 260, y 170.
Canvas Trade(TextRenderer& text, uint32_t seed) {
  Canvas c = Panel(316, 200, Skin::Parchment, Skin::Wood, 6, seed);
  Inset(c, Box{43, 85, 161, 155}, MakeRgb(96, 66, 40));
  Inset(c, Box{189, 68, 307, 138}, MakeRgb(96, 66, 40));
  FillRect(c, 174, 16, 176, 186, MakeRgb(110, 76, 44));
  const Rgb shadow = MakeRgb(250, 236, 200);
  text.DrawCentred(c, Typeface::SerifBold, 13, 248, 36, "Secure Trade", kInk, &shadow);
  return c;
}

Canvas TradeBox(bool ticked, bool hover) {
  Canvas c(20, 20);
  Inset(c, Box{0, 0, 20, 20}, hover ? MakeRgb(250, 240, 210) : MakeRgb(226, 214, 184));
  if (ticked) {
    DrawLine(c, Pt{4, 10}, Pt{8, 15}, MakeRgb(30, 120, 40), 2.5f);
    DrawLine(c, Pt{8, 15}, Pt{16, 4}, MakeRgb(30, 120, 40), 2.5f);
  }
  return c;
}

Canvas Shop(TextRenderer& text, uint32_t seed) {
  Canvas c = Panel(258, 292, Skin::Parchment, Skin::Wood, 8, seed);
  Inset(c, Box{28, 56, 230, 238}, MakeRgb(230, 214, 176));
  // The scroll groove right of the list, between its two arrows.
  Inset(c, Box{234, 62, 251, 191}, MakeRgb(120, 90, 60));
  const Rgb arrow = MakeRgb(96, 62, 30);
  FillPolygon(c, {Pt{242, 49}, Pt{250, 60}, Pt{234, 60}}, arrow);
  FillPolygon(c, {Pt{235, 193}, Pt{251, 193}, Pt{243, 205}}, arrow);
  const Rgb shadow = MakeRgb(250, 236, 200);
  text.DrawCentred(c, Typeface::SerifBold, 16, 129, 40, "Goods for Sale", kInk, &shadow);
  return c;
}

// Rows under the rule (seven of 18 pixels from y 38), the total at y 188 and the line
// the player signs at y 224: the client writes into those places.
Canvas Bill(TextRenderer& text, uint32_t seed) {
  Canvas c = Panel(250, 256, Skin::Paper, Skin::Paper, 0, seed);
  Bevel(c, Box{0, 0, 250, 256}, 1, MakeRgb(200, 190, 170), MakeRgb(120, 110, 90));
  text.DrawCentred(c, Typeface::SerifBold, 15, 125, 26, "Bill of Sale", kInk);
  FillRect(c, 20, 34, 230, 35, MakeRgb(120, 100, 80));
  for (int y = 56; y <= 164; y += 18) FillRect(c, 20, y, 230, y + 1, MakeRgb(200, 186, 160));
  text.Draw(c, Typeface::Serif, 12, 20, 188, "Total:", kInk);
  FillRect(c, 20, 224, 160, 225, MakeRgb(60, 50, 40));
  text.Draw(c, Typeface::SerifItalic, 10, 20, 240, "Signature", MakeRgb(90, 70, 50));
  return c;
}

}  // namespace

void AddBookGumps(ArtSet& set) {
  auto seed = [&](uint16_t id) { return set.SeedFor(Family::Gump, id); };
  set.PutGump(kGumpSpellbook, Spellbook(seed(kGumpSpellbook)));
  set.PutGump(kGumpSpellbookMinimized, ClosedBook(seed(kGumpSpellbook)));
  set.PutGump(kGumpPageCornerLeft, PageCorner(false));
  set.PutGump(kGumpPageCornerRight, PageCorner(true));
  set.PutGump(kGumpTrade, Trade(set.text(), seed(kGumpTrade)));
  set.PutGump(kGumpTradeBoxClear, TradeBox(false, false));
  set.PutGump(uint16_t(kGumpTradeBoxClear + 1), TradeBox(false, true));
  set.PutGump(uint16_t(kGumpTradeBoxClear + 2), TradeBox(true, false));
  set.PutGump(uint16_t(kGumpTradeBoxClear + 3), TradeBox(true, true));
  set.PutGump(kGumpShop, Shop(set.text(), seed(kGumpShop)));
  set.PutGump(kGumpBill, Bill(set.text(), seed(kGumpBill)));
}

}  // namespace kv::artgen
