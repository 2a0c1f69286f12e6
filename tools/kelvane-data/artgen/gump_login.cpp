// The login and character screens: the title picture, the round arrow buttons, the
// panels and lists, and the small controls of the creation screens.
#include <cmath>

#include "draw.h"
#include "families.h"
#include "gump_ids.h"
#include "gump_style.h"
#include "noise.h"

namespace kv::artgen {
namespace {

// Builds the pictures of the login and character screens and stores them in the ArtSet under their
// gump numbers. AddLoginGumps is the only entry point: it draws each picture with the local
// helpers and passes it to PutGump. Seeds and random streams come from the set per gump number, so
// each picture's noise depends on its own number. Three-state controls take three consecutive
// numbers in the order of kStates (up, pressed, hover). The title picture and the city map also
// draw text through the set's TextRenderer.
constexpr ButtonState kStates[3] = {ButtonState::Up, ButtonState::Down, ButtonState::Hover};

// Gives the skyline row at horizontal position x, where x runs 0..1 across the picture; stronger
// noise subtracts more from base, which lifts the ridge higher on screen because y grows downward.
float Ridge(float x, float base, float height, int cells, uint32_t seed) {
  return base - height * PeriodicFbm(x, 0.37f, cells, 4, seed);
}

// Dusk over mountains, a keep on a hill, the title across the top.
Canvas TitlePicture(TextRenderer& text, Rng rng) {
  constexpr int W = 640, H = 480;
  Canvas c(W, H);
  uint32_t seed = rng.Next();
  FillRect(c, 0, 0, W, H, [&](int x, int y) {
    // t reaches 1 at row 330, so the gradient runs from deep blue at the top, through violet at
    // row 198 (t = 0.6), to orange toward row 330.
    float t = float(y) / 330.0f;
    Rgb sky = t < 0.6f ? Mix(MakeRgb(14, 18, 52), MakeRgb(70, 60, 120), t / 0.6f)
                       : Mix(MakeRgb(70, 60, 120), MakeRgb(236, 140, 70), (t - 0.6f) / 0.4f);
    float cloud = PeriodicFbm(float(x) / 640.0f, float(y) / 160.0f, 4, 4, seed);
    // Clouds appear only where the noise tops 0.6 and only above row 300, blending more with the
    // excess: a cloud value of 0.8 gives a factor of 0.24.
    if (cloud > 0.6f && y < 300) sky = Mix(sky, MakeRgb(200, 120, 120), (cloud - 0.6f) * 1.2f);
    // Stars come from a per-pixel hash above 0.9985 in the top 200 rows, so only a sparse scatter
    // of pixels turns white.
    if (y < 200 && LatticeHash(x, y, seed + 9) > 0.9985f) sky = MakeRgb(240, 240, 255);
    return sky;
  });
  // Three ranges, far to near, each darker.
  const struct {
    float base, height;
    Rgb colour;
  } ranges[] = {{300, 120, MakeRgb(90, 70, 110)},
                {350, 110, MakeRgb(56, 44, 74)},
                {420, 90, MakeRgb(26, 22, 34)}};
  // Ranges are drawn far to near so each nearer range paints over the ones behind it; each gets
  // its own seed offset (r * 31) and cell count (3 + r), so the skylines differ.
  for (int r = 0; r < 3; ++r)
    for (int x = 0; x < W; ++x) {
      float top = Ridge(float(x) / 640.0f, ranges[r].base, ranges[r].height, 3 + r,
                        seed + uint32_t(r) * 31);
      for (int y = int(top); y < H; ++y) {
        // Haze darkens each column from its ridge downward, reaching 60% of the range colour 160
        // rows below the top.
        float haze = std::clamp((float(y) - top) / 160.0f, 0.0f, 1.0f);
        c.Set(x, y, Mix(ranges[r].colour, Scale(ranges[r].colour, 0.6f), haze));
      }
    }
  // The keep on the middle range's shoulder.
  Rgb keep = MakeRgb(30, 24, 40);
  // Draws a solid block from top to bottom plus battlements: 3-pixel merlons every 6 pixels, 5
  // rows tall, above top.
  auto tower = [&](int x, int w, int top, int bottom) {
    FillRect(c, x, top, x + w, bottom, keep);
    for (int bx = x; bx < x + w; bx += 6) FillRect(c, bx, top - 5, bx + 3, top, keep);
  };
  tower(420, 60, 250, 330);
  tower(400, 22, 222, 330);
  tower(478, 22, 230, 330);
  tower(444, 14, 200, 252);
  // The pointed roof caps the narrow central tower (x 444..458), with its apex at row 178.
  FillPolygon(c, {Pt{440, 200}, Pt{451, 178}, Pt{462, 200}}, keep);
  for (int i = 0; i < 6; ++i) {
    // Six lit windows land at random in x 406..495 and y 236..305; they use the stream after the
    // seed, so the draw order fixes where they fall.
    int wx = 406 + int(rng.Next() % 90), wy = 236 + int(rng.Next() % 70);
    FillRect(c, wx, wy, wx + 2, wy + 4, MakeRgb(255, 200, 100));
  }
  // Mist along the valley.
  FillRect(c, 0, 330, W, 420, [&](int x, int y) {
    // The mist reads c.At, so it must come after the mountains and the keep it veils; the blend
    // starts at noise 0.45 and is capped at half strength.
    float m = PeriodicFbm(float(x) / 640.0f, float(y) / 90.0f, 4, 3, seed + 77);
    return Mix(c.At(x, y), MakeRgb(150, 130, 170), std::clamp((m - 0.45f) * 1.2f, 0.0f, 0.5f));
  });
  const Rgb outline = MakeRgb(20, 10, 4);
  text.DrawCentred(c, Typeface::SerifBold, 56, W / 2, 86, "Kelvane Online", kGoldText, &outline);
  text.DrawCentred(c, Typeface::SerifItalic, 16, W / 2, 116, "the free realms await",
                   MakeRgb(230, 210, 170), &outline);
  return c;
}

// Draws a triangle inside radius r: the tip sits 0.6r ahead and the back edge 0.45r behind,
// pointing left when right is false. It serves as the glyph of GemButton.
void Arrow(Canvas& c, float cx, float cy, float r, bool right) {
  float d = right ? 1.0f : -1.0f;
  FillPolygon(c,
              {Pt{cx - d * r * 0.45f, cy - r * 0.55f}, Pt{cx + d * r * 0.6f, cy},
               Pt{cx - d * r * 0.45f, cy + r * 0.55f}},
              MakeRgb(250, 236, 190));
}

// Draws two strokes 0.3r wide between points 0.45r from the centre along each diagonal, forming an
// X.
void Cross(Canvas& c, float cx, float cy, float r) {
  DrawLine(c, Pt{cx - r * 0.45f, cy - r * 0.45f}, Pt{cx + r * 0.45f, cy + r * 0.45f},
           MakeRgb(250, 236, 190), r * 0.3f);
  DrawLine(c, Pt{cx + r * 0.45f, cy - r * 0.45f}, Pt{cx - r * 0.45f, cy + r * 0.45f},
           MakeRgb(250, 236, 190), r * 0.3f);
}

Canvas ListScroll(uint32_t seed) {
  Canvas c(420, 360);
  FillSkin(c, Box{12, 14, 408, 346}, Skin::Parchment, seed);
  for (int x0 : {0, 396}) {
    FillRect(c, x0, 0, x0 + 24, 360, [&](int x, int y) {
      // u runs -1..1 across each 24-pixel roller, so brightness falls from 1.1 at its middle to
      // 0.55 at its edges, shading it like a cylinder.
      float u = (float(x) - float(x0) - 12.0f) / 12.0f;
      return Scale(SkinAt(Skin::Parchment, y, x, seed + 1), 1.1f - 0.55f * u * u);
    });
    FillRect(c, x0 + 4, 0, x0 + 20, 8, MakeRgb(110, 74, 40));
    FillRect(c, x0 + 4, 352, x0 + 20, 360, MakeRgb(110, 74, 40));
  }
  return c;
}

// Serves both controls. A radio is a dark ring round a pale disc, with a lit blue dot when on. A
// check box is an inset square with a green two-stroke tick when on.
Canvas Check(bool on, bool radio) {
  Canvas c(16, 16);
  if (radio) {
    FillEllipse(c, 8, 8, 7.5f, 7.5f, MakeRgb(40, 30, 20));
    FillEllipse(c, 8, 8, 6.0f, 6.0f, MakeRgb(236, 226, 200));
    if (on)
      FillEllipse(c, 8, 8, 3.5f, 3.5f, [](int, int, float u, float v) {
        return LitSphere(MakeRgb(60, 110, 200), u, v);
      });
  } else {
    Inset(c, Box{0, 0, 16, 16}, MakeRgb(236, 226, 200));
    if (on) {
      DrawLine(c, Pt{3, 8}, Pt{7, 12}, MakeRgb(30, 110, 40), 2.2f);
      DrawLine(c, Pt{7, 12}, Pt{13, 3}, MakeRgb(30, 110, 40), 2.2f);
    }
  }
  return c;
}

Canvas Track(int w, int h) {
  Canvas c(w, h);
  Inset(c, Box{0, 0, w, h}, MakeRgb(70, 54, 40));
  return c;
}

Canvas Thumb(int w, int h) {
  Canvas c(w, h);
  // The fixed seed 4 gives every thumb the same gold grain.
  FillRect(c, 0, 0, w, h, [&](int x, int y) { return SkinAt(Skin::Gold, x, y, 4); });
  Bevel(c, Box{0, 0, w, h}, 1, MakeRgb(255, 240, 170), MakeRgb(90, 60, 20));
  return c;
}

Canvas CityMap(TextRenderer& text, Rng rng) {
  Canvas c = Panel(400, 300, Skin::Parchment, Skin::Wood, 6, rng.Next());
  uint32_t seed = rng.Next();
  // Land where the noise is high, washed sea elsewhere, a coastline between.
  auto height = [&](int x, int y) {
    float n = PeriodicFbm(float(x) / 400.0f, float(y) / 300.0f, 3, 5, seed);
    // Land gathers in the middle: fall grows with distance from (200, 150). At a corner the
    // distance is 250, so fall is about 1.14 and subtracts about 0.51 from the noise.
    float fall = std::hypot(float(x) - 200.0f, float(y) - 150.0f) / 220.0f;
    return n - fall * 0.45f;
  };
  FillRect(c, 10, 10, 390, 290, [&](int x, int y) {
    float h = height(x, y);
    Rgb base = c.At(x, y);
    // Below 0.28 is sea (washed blue-grey), 0.28..0.3 is a darkened coastline, and above 0.5 is
    // tinted green; the rest stays plain parchment.
    if (h < 0.28f) return Mix(base, MakeRgb(110, 140, 160), 0.45f);
    if (h < 0.3f) return Scale(base, 0.6f);
    return h > 0.5f ? Mix(base, MakeRgb(120, 140, 90), 0.3f) : base;
  });
  // Each city on the land nearest its intended place.
  const struct {
    int x, y;
    const char* name;
  } cities[] = {{170, 140, "Kelvane"}, {250, 110, "Brannock"}, {220, 200, "Harrowmere"}};
  for (const auto& city : cities) {
    int bx = city.x, by = city.y;
    // Off land (below 0.36), the loop searches rings of radius 0..118 in steps of 2, in 16
    // directions 22.5 degrees apart, within (20, 20)..(300, 280). The break leaves the direction
    // loop, and the ring loop then stops because height(bx, by) now passes. If no land is found,
    // the city keeps its own place.
    for (int r = 0; r < 120 && height(bx, by) < 0.36f; r += 2)
      for (int k = 0; k < 16; ++k) {
        int x = city.x + int(float(r) * std::cos(float(k) * 0.3927f)),
            y = city.y + int(float(r) * std::sin(float(k) * 0.3927f));
        if (x > 20 && y > 20 && x < 300 && y < 280 && height(x, y) >= 0.36f) {
          bx = x;
          by = y;
          break;
        }
      }
    FillEllipse(c, float(bx), float(by), 4, 4, MakeRgb(160, 30, 30));
    // The name sits 7 pixels right of and 4 below the dot's centre.
    text.Draw(c, Typeface::SerifBold, 11, bx + 7, by + 4, city.name, kInk);
  }
  return c;
}

}  // namespace

void AddLoginGumps(ArtSet& set) {
  // Panels and the list scroll need one seed each; TitlePicture and CityMap instead take an Rng
  // for their number because each draws several values from it.
  auto seed = [&](uint16_t id) { return set.SeedFor(Family::Gump, id); };
  set.PutGump(kGumpLoginBackground,
              TitlePicture(set.text(), set.RngFor(Family::Gump, kGumpLoginBackground)));
  for (int i = 0; i < 3; ++i) {
    set.PutGump(uint16_t(kGumpArrowNext + i),
                GemButton(40, kStates[i], MakeRgb(40, 100, 60),
                          [](Canvas& c, float x, float y, float r) { Arrow(c, x, y, r, true); }));
    set.PutGump(uint16_t(kGumpArrowBack + i),
                GemButton(40, kStates[i], MakeRgb(40, 100, 60),
                          [](Canvas& c, float x, float y, float r) { Arrow(c, x, y, r, false); }));
    set.PutGump(uint16_t(kGumpQuit + i),
                GemButton(40, kStates[i], MakeRgb(140, 30, 30),
                          [](Canvas& c, float x, float y, float r) { Cross(c, x, y, r); }));
    // Slots and blank buttons carry no label text.
    set.PutGump(uint16_t(kGumpSlot + i),
                TextButton(set.text(), 280, 26, "", kStates[i], Skin::Paper));
    set.PutGump(uint16_t(kGumpButton + i),
                TextButton(set.text(), 110, 26, "", kStates[i], Skin::Stone));
  }
  Canvas panel = Panel(360, 260, Skin::Dark, Skin::Stone, 10, seed(kGumpLoginPanel));
  GoldLine(panel, Box{11, 11, 349, 249});
  set.PutGump(kGumpLoginPanel, panel);
  set.PutGump(kGumpListScroll, ListScroll(seed(kGumpListScroll)));
  set.PutGump(kGumpCheckOff, Check(false, false));
  set.PutGump(uint16_t(kGumpCheckOff + 1), Check(true, false));
  set.PutGump(kGumpRadioOff, Check(false, true));
  set.PutGump(uint16_t(kGumpRadioOff + 1), Check(true, true));
  set.PutGump(kGumpScrollTrack, Track(14, 200));
  set.PutGump(kGumpScrollThumb, Thumb(14, 20));
  set.PutGump(kGumpSliderTrack, Track(200, 12));
  set.PutGump(kGumpSliderThumb, Thumb(12, 18));
  Canvas creation = Panel(440, 400, Skin::Parchment, Skin::Wood, 10, seed(kGumpCreationPanel));
  GoldLine(creation, Box{11, 11, 429, 389});
  set.PutGump(kGumpCreationPanel, creation);
  set.PutGump(kGumpCityMap, CityMap(set.text(), set.RngFor(Family::Gump, kGumpCityMap)));
}

}  // namespace kv::artgen
