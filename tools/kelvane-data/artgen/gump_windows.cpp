// Message boxes, text fields and scroll arrows, the status sheet and bars, the skills
// window, the options screen, the radar frames and the death menu's button.
#include <cmath>
#include <vector>

#include "draw.h"
#include "families.h"
#include "gump_ids.h"
#include "gump_style.h"

namespace kv::artgen {
namespace {

// This order fixes the id offsets: a button set's first id holds Up, first + 1 holds Down and
// first + 2 holds Hover.
constexpr ButtonState kStates[3] = {ButtonState::Up, ButtonState::Down, ButtonState::Hover};

void PutButtonSet(ArtSet& set, uint16_t first, int w, int h, const char* label,
                  Skin skin = Skin::Stone) {
  for (int i = 0; i < 3; ++i)
    set.PutGump(uint16_t(first + i), TextButton(set.text(), w, h, label, kStates[i], skin));
}

Canvas MessageBox(int w, int h, uint32_t seed) {
  // Parchment sits inside a 6-pixel wood frame, and the gold line at 7 runs one pixel inside that
  // frame.
  Canvas c = Panel(w, h, Skin::Parchment, Skin::Wood, 6, seed);
  GoldLine(c, Box{7, 7, w - 7, h - 7});
  return c;
}

Canvas Arrow(bool up, bool hover) {
  Canvas c(14, 14);
  // The fixed seed 3 gives both arrows one shared stone texture; hover changes only the ink.
  FillRect(c, 0, 0, 14, 14, [&](int x, int y) { return SkinAt(Skin::Stone, x, y, 3); });
  Bevel(c, Box{0, 0, 14, 14}, 1, MakeRgb(200, 196, 188), MakeRgb(40, 38, 36));
  Rgb ink = hover ? MakeRgb(255, 220, 120) : MakeRgb(30, 24, 18);
  if (up)
    FillPolygon(c, {Pt{7, 3}, Pt{11.5f, 10}, Pt{2.5f, 10}}, ink);
  else
    FillPolygon(c, {Pt{2.5f, 4}, Pt{11.5f, 4}, Pt{7, 11}}, ink);
  return c;
}

Canvas Field(bool active) {
  Canvas c(210, 24);
  Inset(c, Box{0, 0, 210, 24}, active ? MakeRgb(250, 244, 224) : MakeRgb(228, 218, 192));
  // The active field adds a gold one-pixel bevel over the inset's outer ring, on top of its
  // lighter fill.
  if (active) Bevel(c, Box{0, 0, 210, 24}, 1, MakeRgb(200, 150, 40), MakeRgb(240, 200, 90));
  return c;
}

// The status sheet: labels in two columns, values are written by the client at
// x 86 and x 173.
Canvas StatusSheet(TextRenderer& text, uint32_t seed) {
  Canvas c = Panel(272, 140, Skin::Parchment, Skin::Leather, 6, seed);
  GoldLine(c, Box{7, 7, 265, 133});
  text.Draw(c, Typeface::SerifBold, 14, 16, 30, "Kelvane Online", kInk);
  struct Label {
    int x, y;
    const char* text;
  };
  const Label labels[] = {{16, 43, "Name"},  {16, 62, "Str"},     {16, 74, "Dex"},
                          {16, 86, "Int"},   {16, 98, "Sex"},     {16, 110, "AR"},
                          {128, 62, "Hits"}, {128, 74, "Stam"},   {128, 86, "Mana"},
                          {128, 98, "Gold"}, {128, 110, "Weight"}};
  // Each label's baseline sits 9 pixels below its row's y.
  for (const Label& l : labels)
    text.Draw(c, Typeface::Serif, 10, l.x, l.y + 9, l.text, MakeRgb(90, 54, 24));
  // Value wells.
  for (int y : {62, 74, 86, 98, 110}) {
    // One-pixel rules sit one row under each value row. The left rule spans 82..124 and the right
    // one 169..236, beneath values written at x 86 and 173.
    FillRect(c, 82, y + 10, 124, y + 11, MakeRgb(150, 120, 80));
    FillRect(c, 169, y + 10, 236, y + 11, MakeRgb(150, 120, 80));
  }
  // The Name row gets a single rule across both columns.
  FillRect(c, 82, 53, 236, 54, MakeRgb(150, 120, 80));
  // The minimize knob in its hot area (240, 112)..(263, 136).
  FillEllipse(c, 251.5f, 124.0f, 8.0f, 8.0f, [](int, int, float u, float v) {
    return LitSphere(MakeRgb(200, 160, 70), u, v, 0.5f);
  });
  // A dark 10 x 3 bar crosses the knob's centre.
  FillRect(c, 247, 123, 257, 126, MakeRgb(60, 40, 20));
  return c;
}

Canvas StatusBar(bool player, uint32_t seed) {
  // Player and other bars differ only in their surface skin. The groove is one pixel larger than
  // the 109 x 9 HitBar on every side, so a bar at (30, 32) ends at (139, 41) inside the groove's
  // rim.
  Canvas c = Panel(170, 48, player ? Skin::Parchment : Skin::Paper, Skin::Stone, 4, seed);
  // The groove where the hit-point bar sits, at (30, 32).
  Inset(c, Box{29, 31, 140, 42}, MakeRgb(40, 30, 24));
  return c;
}

Canvas HitBar(Rgb fill) {
  Canvas c(109, 9);
  // Shades from top to bottom: row 0 at 1.25 of the fill, down to row 8 at 0.45.
  FillRect(c, 0, 0, 109, 9, [&](int, int y) { return Scale(fill, 1.25f - 0.1f * float(y)); });
  Bevel(c, Box{0, 0, 109, 9}, 1, Scale(fill, 1.5f), Scale(fill, 0.5f));
  return c;
}

Canvas SkillsScroll(TextRenderer& text, uint32_t seed) {
  Canvas c(320, 420);
  FillSkin(c, Box{10, 18, 310, 402}, Skin::Parchment, seed);
  // Rolled ends top and bottom.
  for (int y0 : {0, 392}) {
    // Each roll is a 20-row band. Across it, v runs from -1 at the top to 0.9 at the bottom. The
    // shade 1.1 - 0.55v² - 0.1v peaks at 1.1 mid-band and falls to 0.65 and about 0.56 at the
    // edges, which gives the roll its rounded look.
    FillRect(c, 0, y0 + 4, 320, y0 + 24, [&](int x, int y) {
      float v = (float(y) - float(y0) - 14.0f) / 10.0f;
      Rgb base = SkinAt(Skin::Parchment, x, y, seed + 1);
      return Scale(base, 1.1f - 0.55f * v * v - 0.1f * v);
    });
    // Dark 8-pixel caps sit at both ends of each roll, past the parchment body, which starts at x
    // 10.
    for (int x0 : {0, 312}) FillRect(c, x0, y0 + 6, x0 + 8, y0 + 22, MakeRgb(110, 74, 40));
  }
  const Rgb shadow = MakeRgb(250, 236, 200);
  text.DrawCentred(c, Typeface::SerifBold, 18, 160, 50, "Skills", kInk, &shadow);
  FillRect(c, 40, 58, 280, 59, MakeRgb(120, 90, 50));
  return c;
}

Canvas GroupArrow(bool open) {
  Canvas c(10, 10);
  // Open points down; closed points right.
  if (open)
    FillPolygon(c, {Pt{1, 2}, Pt{9, 2}, Pt{5, 8}}, kInk);
  else
    FillPolygon(c, {Pt{2, 1}, Pt{8, 5}, Pt{2, 9}}, kInk);
  return c;
}

Canvas OptionsScreen(TextRenderer& text, uint32_t seed) {
  Canvas c = Panel(460, 380, Skin::Dark, Skin::Stone, 10, seed);
  GoldLine(c, Box{11, 11, 449, 369});
  Inset(c, Box{24, 56, 436, 320}, MakeRgb(36, 40, 52));
  const Rgb shadow = MakeRgb(0, 0, 0);
  text.DrawCentred(c, Typeface::SerifBold, 18, 230, 40, "Options", kGoldText, &shadow);
  return c;
}

Canvas OptionsTabs(uint32_t seed) {
  Canvas c = Panel(460, 40, Skin::Dark, Skin::Stone, 3, seed);
  return c;
}

Canvas Tab(bool selected, uint32_t seed) {
  Canvas c(90, 28);
  FillSkin(c, Box{0, 0, 90, 28}, selected ? Skin::Parchment : Skin::Stone, seed);
  Bevel(c, Box{0, 0, 90, 28}, 2, MakeRgb(220, 210, 190), MakeRgb(50, 46, 40));
  return c;
}

// The radar's frame around its map area. The map area holds exactly the pixels the
// turned map will cover, in the marker colour 0x0421, which the art uses nowhere else.
Canvas Radar(int size, uint32_t seed) {
  Canvas c(size, size);
  const int mapW = size / 2, mapH = size / 2;
  std::vector<uint8_t> area(size_t(size) * size_t(size), 0);
  // Grid row r shifts half a pixel left and down per row, and each column moves one pixel right
  // and down, which turns the grid into a diamond. For size 160, row 0 runs from (79, 0) to (158,
  // 79), and row 79 runs from (40, 40) to (119, 119).
  for (int r = 0; r < mapH; ++r)
    for (int col = 0; col < mapW; ++col) {
      int x = size / 2 - 1 - r / 2 + col, y = (r + 1) / 2 + col;
      if (x >= 0 && y >= 0 && x < size && y < size) area[size_t(y) * size_t(size) + size_t(x)] = 1;
    }
  // The lookup is bounds-checked, so the neighbour search below can look past the canvas edges.
  auto inArea = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < size && y < size && area[size_t(y) * size_t(size) + size_t(x)];
  };
  constexpr int kBorder = 5;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      if (inArea(x, y)) {
        c.Set(x, y, From555(0x0421));
        continue;
      }
      // near ends up as the largest of |dx| and |dy| to the closest map pixel within 5. Pixels
      // farther out are left unset. Ring 1 is darkened to 0.45 as a lip against the map, and rings
      // 2..5 run from 0.96 down to 0.6.
      int near = kBorder + 1;
      for (int dy = -kBorder; dy <= kBorder; ++dy)
        for (int dx = -kBorder; dx <= kBorder; ++dx)
          if (inArea(x + dx, y + dy)) near = std::min(near, std::max(std::abs(dx), std::abs(dy)));
      if (near > kBorder) continue;
      Rgb frame = SkinAt(Skin::Gold, x, y, seed);
      c.Set(x, y, Scale(frame, near == 1 ? 0.45f : 1.2f - 0.12f * float(near)));
    }
  // Keep the marker colour unique: nudge any frame pixel that rounds to it.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (!inArea(x, y) && c.Opaque(x, y) && To555(c.At(x, y)) == 0x0421)
        c.Set(x, y, MakeRgb(16, 16, 16));
  return c;
}

Canvas DeathButton(bool down) {
  // A plain 20-pixel red gem; its icon callback draws nothing.
  return GemButton(20, down ? ButtonState::Down : ButtonState::Up, MakeRgb(160, 30, 30),
                   [](Canvas&, float, float, float) {});
}

}  // namespace

void AddWindowGumps(ArtSet& set) {
  // Each picture's seed comes from its own gump id, so pictures built by the same function still
  // differ.
  auto seed = [&](uint16_t id) { return set.SeedFor(Family::Gump, id); };
  set.PutGump(kGumpMessage, MessageBox(170, 110, seed(kGumpMessage)));
  // Each button set fills three ids, from its constant upward.
  PutButtonSet(set, kGumpMessageCancel, 56, 22, "CANCEL");
  PutButtonSet(set, kGumpMessageOkay, 44, 22, "OKAY");
  set.PutGump(kGumpMessageTall, MessageBox(398, 276, seed(kGumpMessageTall)));
  PutButtonSet(set, kGumpTallCancel, 76, 26, "CANCEL");
  PutButtonSet(set, kGumpTallOkay, 76, 26, "OKAY");

  set.PutGump(kGumpScrollUp, Arrow(true, false));
  // Single-picture pairs put their second state at id + 1: hover for the arrows, selected for the
  // tab, and pressed for the use-skill and death buttons.
  set.PutGump(uint16_t(kGumpScrollUp + 1), Arrow(true, true));
  set.PutGump(kGumpScrollDown, Arrow(false, false));
  set.PutGump(uint16_t(kGumpScrollDown + 1), Arrow(false, true));
  set.PutGump(kGumpField, Field(false));
  set.PutGump(kGumpFieldActive, Field(true));

  set.PutGump(kGumpStatus, StatusSheet(set.text(), seed(kGumpStatus)));
  set.PutGump(kGumpStatusBarPlayer, StatusBar(true, seed(kGumpStatusBarPlayer)));
  set.PutGump(kGumpStatusBarOther, StatusBar(false, seed(kGumpStatusBarOther)));
  set.PutGump(kGumpHitBarEmpty, HitBar(MakeRgb(50, 40, 34)));
  set.PutGump(kGumpHitBarBlue, HitBar(MakeRgb(50, 90, 200)));
  set.PutGump(kGumpHitBarGreen, HitBar(MakeRgb(50, 170, 60)));
  set.PutGump(kGumpHitBarYellow, HitBar(MakeRgb(220, 190, 50)));
  set.PutGump(kGumpHitBarRed, HitBar(MakeRgb(200, 40, 30)));

  set.PutGump(kGumpSkills, SkillsScroll(set.text(), seed(kGumpSkills)));
  set.PutGump(kGumpGroupClosed, GroupArrow(false));
  set.PutGump(kGumpGroupOpen, GroupArrow(true));
  PutButtonSet(set, kGumpNewGroup, 90, 22, "NEW GROUP");
  // The use-skill button is a plain 14-pixel blue gem with no icon.
  set.PutGump(kGumpUseSkill, GemButton(14, ButtonState::Up, MakeRgb(40, 90, 200),
                                       [](Canvas&, float, float, float) {}));
  set.PutGump(uint16_t(kGumpUseSkill + 1), GemButton(14, ButtonState::Down, MakeRgb(40, 90, 200),
                                                     [](Canvas&, float, float, float) {}));

  set.PutGump(kGumpOptions, OptionsScreen(set.text(), seed(kGumpOptions)));
  set.PutGump(kGumpOptionsTabs, OptionsTabs(seed(kGumpOptionsTabs)));
  PutButtonSet(set, kGumpOptionsOkay, 80, 26, "OKAY");
  PutButtonSet(set, kGumpOptionsCancel, 80, 26, "CANCEL");
  set.PutGump(kGumpOptionsTab, Tab(false, seed(kGumpOptionsTab)));
  // Both tabs use the tab id's seed, so they share one texture and differ only in surface skin.
  set.PutGump(uint16_t(kGumpOptionsTab + 1), Tab(true, seed(kGumpOptionsTab)));

  // Sizes 160 and 320 build their map diamonds from 80 x 80 and 160 x 160 grids, with the gold
  // frame up to 5 pixels around them.
  set.PutGump(kGumpRadarSmall, Radar(160, seed(kGumpRadarSmall)));
  set.PutGump(kGumpRadarLarge, Radar(320, seed(kGumpRadarLarge)));
  set.PutGump(kGumpDeathButton, DeathButton(false));
  set.PutGump(uint16_t(kGumpDeathButton + 1), DeathButton(true));
}

}  // namespace kv::artgen
