// The paperdoll: its background and buttons, the front-facing bodies (gumps 12 and
// 13) and the equipment drawn over them. Every body and equipment picture shares one
// frame (180 x 250, placed by the client at (8, 19)), so layers line up.
#include <cmath>
#include <functional>

#include "demo_ids.h"
#include "draw.h"
#include "families.h"
#include "gump_ids.h"
#include "gump_style.h"
#include "noise.h"

namespace kv::artgen {
namespace {

// Draws the paperdoll window, its buttons, the two bare bodies and every equipment layer, and
// registers them in the ArtSet. Each body and layer gets its own kDollW x kDollH canvas from
// DollLayer. All of them read one Figure's joints, so sleeves, legs and hems follow the same
// shapes as the body beneath. Only left-side joints are stored: the drawing functions loop over
// two sides and mirror points about x = 90 for the right. Every layer is drawn once on each figure
// and stored at 50000 + anim (male) and 60000 + anim (female).
constexpr int kDollW = 180, kDollH = 250;

// Joint positions of the front-facing figure; the right side mirrors the left.
struct Figure {
  // These half widths at shoulderY, waistY and hipY are interpolated between by Torso.
  float shoulder = 26, waist = 17, hip = 21;  // half widths
  Pt head{90, 36};
  float neckTop = 54, shoulderY = 66, waistY = 124, hipY = 146;
  // Left arm joints; Mirror gives their right-side partners.
  Pt elbow{52, 118}, wrist{48, 158}, hand{47, 167};
  Pt knee{79, 190}, ankle{79, 226}, foot{76, 233};
  // Adds breasts in Body and long side locks in Hair.
  bool female = false;
};

Figure MaleFigure() { return Figure{}; }
// Narrows the shoulders and waist, widens the hips, and moves the arm and knee joints inward to
// match.
Figure FemaleFigure() {
  Figure f;
  f.shoulder = 22;
  f.waist = 14;
  f.hip = 23;
  f.elbow = Pt{56, 118};
  f.wrist = Pt{53, 157};
  f.hand = Pt{52, 165};
  f.knee = Pt{81, 190};
  f.female = true;
  return f;
}

// Reflects about x = 90, the doll's centre line: a left elbow at x 52 maps to 128.
Pt Mirror(Pt p) { return {float(kDollW) - p.x, p.y}; }

// A limb as a capsule shaded like a cylinder lit from the left.
void Limb(Canvas& c, Pt a, Pt b, float r0, float r1, Rgb colour) {
  FillCapsule(c, a, b, r0, r1, [&](int, int, float, float s) {
    // Shading by s across the capsule: s = -1 gives 0.8, s = 0 gives 0.875 and s = 1 gives 0.45,
    // so one side is lit and the other falls into shade.
    float light = 1.05f - 0.35f * (s + 1.0f) * 0.5f - 0.25f * s * s;
    return Scale(colour, light);
  });
}

// The torso between the shoulders and the hips, shaded across.
void Torso(Canvas& c, const Figure& f, float grow, float top, float bottom, Rgb colour,
           float hipExtra = 0) {
  float cx = 90.0f;
  // The half width narrows linearly from shoulder to waist, then widens to the hip. Below hipY it
  // grows by hipExtra per 60 rows, which lets a robe flare toward its hem.
  auto half = [&](float y) {
    if (y < f.waistY)
      return f.shoulder + (f.waist - f.shoulder) * (y - f.shoulderY) / (f.waistY - f.shoulderY);
    float t = std::clamp((y - f.waistY) / (f.hipY - f.waistY), 0.0f, 1.0f);
    return f.waist + (f.hip - f.waist) * t + hipExtra * std::max(0.0f, (y - f.hipY) / 60.0f);
  };
  for (int y = int(top); y < int(bottom); ++y) {
    // Rows above the shoulders take the shoulder width, since the linear formula would extrapolate
    // there; grow then widens the shape for clothing.
    float h = half(std::max(float(y), f.shoulderY)) + grow;
    // Rows from top down to shoulderY + 6 taper, so the neckline rounds into the shoulders. For
    // the body (top 62, up to row 72), row 62 is drawn at 75% width and row 67 at 87.5%.
    if (float(y) < f.shoulderY + 6)
      h *= 0.75f + 0.25f * (float(y) - top) / std::max(1.0f, f.shoulderY + 6 - top);
    for (int x = int(cx - h); x <= int(cx + h); ++x) {
      float u = (float(x) + 0.5f - cx) / h;
      c.Set(x, y, Scale(colour, 1.05f - 0.3f * (u + 1.0f) * 0.5f - 0.2f * u * u));
    }
  }
}

// Shared by the body and the shirt's open collar so their skin matches.
Rgb Skin0() { return MakeRgb(226, 178, 140); }

// Limbs are drawn before the torso so it covers their inner ends; the neck comes after the torso,
// then the head, then the face.
void Body(Canvas& c, const Figure& f) {
  Rgb skin = Skin0();
  for (int side = 0; side < 2; ++side) {
    auto m = [&](Pt p) { return side ? Mirror(p) : p; };
    Limb(c, m(Pt{90 - f.hip * 0.5f, f.hipY - 4}), m(f.knee), 11, 8, skin);
    Limb(c, m(f.knee), m(f.ankle), 8, 5.5f, skin);
    // Feet are pushed 2 pixels outward on each side.
    FillEllipse(c, m(f.foot).x + (side ? 2.0f : -2.0f), f.foot.y, 8, 4,
                [&](int, int, float u, float v) { return LitSphere(skin, u, v); });
    Limb(c, m(Pt{90 - f.shoulder + 4, f.shoulderY + 5}), m(f.elbow), 8, 6.5f, skin);
    Limb(c, m(f.elbow), m(f.wrist), 6.5f, 4.5f, skin);
    FillEllipse(c, m(f.hand).x, f.hand.y, 5.5f, 8,
                [&](int, int, float u, float v) { return LitSphere(skin, u, v); });
  }
  Torso(c, f, 0, f.neckTop + 8, f.hipY + 6, skin);
  // The neck is 13 pixels wide and darkens by 2% per column to the right.
  FillRect(c, 84, int(f.neckTop), 97, int(f.shoulderY),
           [&](int x, int) { return Scale(skin, 1.0f - 0.02f * float(x - 84)); });
  if (f.female)
    for (int side = 0; side < 2; ++side) {
      float x = side ? 100.0f : 80.0f;
      FillEllipse(c, x, f.shoulderY + 25, 8, 6, [&](int, int, float u, float v) {
        return LitSphere(skin, u * 0.6f, v * 0.6f, 0.75f);
      });
    }
  FillEllipse(c, f.head.x, f.head.y, 15, 19,
              [&](int, int, float u, float v) { return LitSphere(skin, u, v, 0.55f); });
  // A face: brows, eyes, nose and mouth in darker skin.
  Rgb feature = Scale(skin, 0.55f);
  // Eyes sit at x 84 and 96, with brow bars 5..6 rows above the head centre.
  for (float ex : {84.0f, 96.0f}) {
    FillEllipse(c, ex, f.head.y - 2, 2.2f, 1.4f, MakeRgb(60, 50, 50));
    FillRect(c, int(ex) - 3, int(f.head.y) - 6, int(ex) + 3, int(f.head.y) - 5, feature);
  }
  FillRect(c, 90, int(f.head.y) + 1, 91, int(f.head.y) + 6, Scale(skin, 0.75f));
  FillRect(c, 86, int(f.head.y) + 10, 95, int(f.head.y) + 11, Scale(MakeRgb(180, 100, 90), 0.9f));
  DarkenRim(c, 0.6f);
}

void Shirt(Canvas& c, const Figure& f, Rgb cloth) {
  for (int side = 0; side < 2; ++side) {
    auto m = [&](Pt p) { return side ? Mirror(p) : p; };
    Limb(c, m(Pt{90 - f.shoulder + 4, f.shoulderY + 5}), m(f.elbow), 9.5f, 8, cloth);
    // The sleeve ends 60% of the way from elbow to wrist: for the male figure, (52, 118) to (48,
    // 158) gives a cuff at (49.6, 142).
    Pt cuff{f.elbow.x + (f.wrist.x - f.elbow.x) * 0.6f, f.elbow.y + (f.wrist.y - f.elbow.y) * 0.6f};
    Limb(c, m(f.elbow), m(cuff), 8, 7, cloth);
  }
  // grow 2.5 makes the shirt wider than the body beneath it; it spans from 2 rows above the
  // shoulders to 8 rows below the hips.
  Torso(c, f, 2.5f, f.shoulderY - 2, f.hipY + 8, cloth);
  // The open collar shows a V of skin.
  FillPolygon(c, {Pt{84, f.shoulderY - 2}, Pt{96, f.shoulderY - 2}, Pt{90, f.shoulderY + 12}},
              Skin0());
  // Three buttons sit at shoulderY + 18, + 32 and + 46.
  for (int i = 0; i < 3; ++i)
    FillEllipse(c, 90, f.shoulderY + 18 + float(i) * 14, 1.5f, 1.5f, MakeRgb(150, 120, 80));
  DarkenRim(c, 0.65f);
}

void Pants(Canvas& c, const Figure& f, Rgb cloth) {
  for (int side = 0; side < 2; ++side) {
    auto m = [&](Pt p) { return side ? Mirror(p) : p; };
    // The radii exceed the body's leg radii (12.5 against 11) so the cloth hides the skin; the
    // trousers stop 4 rows above the ankle.
    Limb(c, m(Pt{90 - f.hip * 0.5f, f.hipY - 4}), m(f.knee), 12.5f, 9.5f, cloth);
    Limb(c, m(f.knee), m(Pt{f.ankle.x, f.ankle.y - 4}), 9.5f, 7.5f, cloth);
  }
  Torso(c, f, 3.0f, f.waistY - 4, f.hipY + 8, cloth);
  // The belt spans the waist plus about 3 pixels each side, 4 rows tall, with a gold buckle at x
  // 87..94.
  FillRect(c, int(90 - f.waist - 3), int(f.waistY - 4), int(90 + f.waist + 4), int(f.waistY),
           MakeRgb(70, 46, 28));  // belt
  FillRect(c, 87, int(f.waistY - 4), 94, int(f.waistY), MakeRgb(200, 170, 80));
  DarkenRim(c, 0.65f);
}

void Boots(Canvas& c, const Figure& f) {
  Rgb leather = MakeRgb(100, 64, 36);
  for (int side = 0; side < 2; ++side) {
    auto m = [&](Pt p) { return side ? Mirror(p) : p; };
    Limb(c, m(Pt{f.knee.x, f.knee.y + 8}), m(f.ankle), 9, 7.5f, leather);
    // Boot feet are larger than bare feet (9.5 x 5 against 8 x 4) and pushed 2.5 pixels out so
    // they cover them; the band at the knee forms the boot top.
    FillEllipse(c, m(f.foot).x + (side ? 2.5f : -2.5f), f.foot.y, 9.5f, 5,
                [&](int, int, float u, float v) { return LitSphere(leather, u, v); });
    FillRect(c, int(m(f.knee).x) - 9, int(f.knee.y) + 6, int(m(f.knee).x) + 10, int(f.knee.y) + 10,
             Scale(leather, 0.8f));
  }
  DarkenRim(c, 0.6f);
}

void Robe(Canvas& c, const Figure& f, Rgb cloth, bool hood) {
  for (int side = 0; side < 2; ++side) {
    auto m = [&](Pt p) { return side ? Mirror(p) : p; };
    Limb(c, m(Pt{90 - f.shoulder + 4, f.shoulderY + 5}), m(f.elbow), 10, 9.5f, cloth);
    Limb(c, m(f.elbow), m(Pt{f.wrist.x - 1, f.wrist.y - 2}), 9.5f, 10, cloth);
  }
  // Falls from the shoulders to the ankles, widening toward the hem.
  Torso(c, f, 3.0f, f.shoulderY - 2, f.ankle.y + 2, cloth, 14.0f);
  // Folds start at x 70, 79, 88, 97 and 106 and slant outward by 30% of their offset from centre,
  // so the fold at 70 ends at 64.
  for (int x = 70; x < 112; x += 9)
    DrawLine(c, Pt{float(x), f.hipY}, Pt{float(x) + (float(x) - 90.0f) * 0.3f, f.ankle.y},
             Scale(cloth, 0.8f), 1.0f);
  // The hood covers the head and leaves a dark opening over the face; without a hood, a collar
  // ellipse sits at the shoulders.
  if (hood) {
    FillEllipse(c, f.head.x, f.head.y - 1, 19, 23,
                [&](int, int, float u, float v) { return LitSphere(cloth, u, v, 0.5f); });
    FillEllipse(c, f.head.x, f.head.y + 3, 11, 14, MakeRgb(20, 18, 20));
  } else {
    FillEllipse(c, 90, f.shoulderY - 2, 20, 7,
                [&](int, int, float u, float v) { return LitSphere(Scale(cloth, 0.9f), u, v); });
  }
  DarkenRim(c, 0.65f);
}

void Hair(Canvas& c, const Figure& f, Rgb hair) {
  FillEllipse(c, f.head.x, f.head.y - 11, 16.0f, 9.5f, [&](int x, int, float u, float v) {
    // strand varies brightness by up to 6% in narrow vertical streaks across the crown.
    float strand = std::sin(float(x) * 1.3f) * 0.06f;
    return Scale(LitSphere(hair, u, v, 0.5f), 1.0f + strand);
  });
  for (float side : {-1.0f, 1.0f}) {
    // Side locks hang from 8 rows above the head centre: 46 pixels long on the female figure, 12
    // on the male.
    float length = f.female ? 46.0f : 12.0f;
    FillCapsule(c, Pt{f.head.x + side * 14.5f, f.head.y - 8},
                Pt{f.head.x + side * 16, f.head.y - 8 + length}, 3.5f, 3,
                [&](int, int, float, float s) { return Scale(hair, 0.9f - 0.2f * s * side); });
  }
  DarkenRim(c, 0.65f);
}

void Beard(Canvas& c, const Figure& f, Rgb hair) {
  FillEllipse(c, f.head.x, f.head.y + 14, 11, 9, [&](int x, int y, float u, float v) {
    // Leaves a dark gap over the mouth Body draws near row head.y + 10, so the beard does not hide
    // it.
    bool mouth = std::fabs(float(x) + 0.5f - 90.5f) < 4.0f &&
                 std::fabs(float(y) - (f.head.y + 10.5f)) < 1.0f;
    return mouth ? MakeRgb(60, 30, 30) : LitSphere(hair, u, v, 0.55f);
  });
  DarkenRim(c, 0.7f);
}

// A soft cap over the crown with a short brim, grey so that the item's hue shows.
void Cap(Canvas& c, const Figure& f) {
  const Rgb cloth = Grey(170);
  FillEllipse(c, f.head.x, f.head.y - 13, 17.0f, 9.0f,
              [&](int, int, float u, float v) { return LitSphere(cloth, u, v, 0.5f); });
  FillRect(c, int(f.head.x - 19), int(f.head.y - 8), int(f.head.x + 19), int(f.head.y - 4),
           Scale(cloth, 0.8f));
  DarkenRim(c, 0.6f);
}

void Backpack(Canvas& c, const Figure& f) {
  Rgb leather = MakeRgb(124, 84, 48);
  // The pack hangs at the figure's side near x 156, and the strap runs from the shoulder at x 112
  // down to it.
  FillEllipse(c, 156, f.waistY + 10, 13, 18,
              [&](int, int, float u, float v) { return LitSphere(leather, u, v, 0.45f); });
  FillRect(c, 145, int(f.waistY - 2), 168, int(f.waistY + 5), Scale(leather, 0.75f));
  DrawLine(c, Pt{112, f.shoulderY - 2}, Pt{148, f.waistY - 6}, Scale(leather, 0.6f), 2.5f);
  DarkenRim(c, 0.6f);
}

void Sword(Canvas& c, const Figure& f) {
  Pt hand = f.hand;
  // The sword is held in the unmirrored hand. The blade runs from just below the hand to a tip 74
  // rows down and 14 pixels out, pale on one side of the capsule and darker on the other, with a
  // gold guard, brown grip and round pommel.
  Pt tip{hand.x - 14, hand.y + 74};
  FillCapsule(c, Pt{hand.x - 2, hand.y + 8}, tip, 3, 0.8f, [](int, int, float, float s) {
    return s < 0 ? MakeRgb(230, 232, 240) : MakeRgb(150, 152, 166);
  });
  DrawLine(c, Pt{hand.x - 9, hand.y + 7}, Pt{hand.x + 7, hand.y + 4}, MakeRgb(200, 170, 70), 3.0f);
  DrawLine(c, Pt{hand.x, hand.y - 6}, Pt{hand.x - 1, hand.y + 5}, MakeRgb(90, 50, 30), 3.0f);
  FillEllipse(c, hand.x + 0.5f, hand.y - 8, 2.5f, 2.5f, MakeRgb(210, 180, 80));
  DarkenRim(c, 0.7f);
}

void Axe(Canvas& c, const Figure& f) {
  // The axe is held in the mirrored hand. The haft runs from 40 below to 100 above it, and the
  // head is shaded 1.5% darker per column to the right.
  Pt hand = Mirror(f.hand);
  Pt top{hand.x + 10, hand.y - 100}, foot{hand.x - 4, hand.y + 40};
  DrawLine(c, foot, top, MakeRgb(130, 92, 54), 4.0f);
  FillPolygon(c,
              {Pt{top.x - 2, top.y + 4}, Pt{top.x + 20, top.y - 8}, Pt{top.x + 26, top.y + 14},
               Pt{top.x + 18, top.y + 30}, Pt{top.x + 1, top.y + 22}},
              [&](int x, int) {
                return Scale(MakeRgb(176, 178, 190), 1.15f - 0.015f * float(x - int(top.x)));
              });
  DarkenRim(c, 0.7f);
}

void Torch(Canvas& c, const Figure& f) {
  Pt hand = Mirror(f.hand);
  Pt top{hand.x + 6, hand.y - 34};
  DrawLine(c, Pt{hand.x - 2, hand.y + 12}, top, MakeRgb(110, 76, 44), 4.0f);
  FillPolygon(c,
              {Pt{top.x - 6, top.y}, Pt{top.x - 2, top.y - 12}, Pt{top.x + 1, top.y - 22},
               Pt{top.x + 4, top.y - 10}, Pt{top.x + 7, top.y}},
              [&](int, int y) {
                // The flame runs from pale yellow at top.y to orange at its tip, 22 rows higher.
                return Mix(MakeRgb(255, 240, 150), MakeRgb(230, 80, 20),
                           (top.y - float(y)) / 22.0f);
              });
}

using Layer = std::function<void(Canvas&, const Figure&)>;

Canvas DollLayer(const Figure& f, const Layer& draw) {
  // A fresh canvas per call keeps each layer to what its own function draws.
  Canvas c(kDollW, kDollH);
  draw(c, f);
  return c;
}

Canvas PaperdollBackground(uint32_t seed) {
  Canvas c = Panel(262, 324, Skin::Parchment, Skin::Leather, 7, seed);
  GoldLine(c, Box{8, 8, 254, 316});
  // The name plate under the figure and the minimize knob beside it.
  Inset(c, Box{34, 258, 222, 282}, MakeRgb(214, 196, 150));
  FillEllipse(c, 234.0f, 269.0f, 10.0f, 10.0f, [](int, int, float u, float v) {
    return LitSphere(MakeRgb(200, 160, 70), u, v, 0.5f);
  });
  FillRect(c, 229, 268, 240, 271, MakeRgb(60, 40, 20));
  return c;
}

Canvas ProfileScroll() {
  Canvas c(24, 30);
  FillRect(c, 4, 4, 20, 26, [](int x, int y) { return SkinAt(Skin::Paper, x, y, 9); });
  // Rolled ends cover rows 1..6 and 23..28, brightest at their middle row; the ink lines lie every
  // 3 rows from 9 to 18.
  for (int y0 : {1, 23})
    FillRect(c, 2, y0, 22, y0 + 6, [&](int, int y) {
      return Scale(MakeRgb(200, 180, 140), 1.1f - 0.1f * float(std::abs(y - y0 - 3)));
    });
  for (int y = 9; y < 21; y += 3) FillRect(c, 7, y, 17, y + 1, MakeRgb(120, 100, 80));
  return c;
}

}  // namespace

void AddPaperdollGumps(ArtSet& set) {
  set.PutGump(kGumpPaperdoll, PaperdollBackground(set.SeedFor(Family::Gump, kGumpPaperdoll)));
  // Number 2001 is registered as an alias of 2000 rather than drawn again.
  set.gumps.Alias(kGumpPaperdoll + 1, kGumpPaperdoll);
  set.PutGump(kGumpProfileScroll, ProfileScroll());
  const struct {
    uint16_t first;
    const char* label;
  } buttons[] = {{0x7D6, "OPTIONS"}, {0x7D9, "LOG OUT"}, {0x7DC, "JOURNAL"},
                 {0x7DF, "SKILLS"},  {0x7E2, "CHAT"},    {0x7E5, "PEACE"},
                 {0x7E8, "WAR"},     {0x7EB, "STATUS"},  {0x7EF, "HELP"}};
  const ButtonState states[3] = {ButtonState::Up, ButtonState::Down, ButtonState::Hover};
  // Each label takes three consecutive numbers from first (up, pressed, hover); all of them are 68
  // x 22 stone buttons.
  for (const auto& b : buttons)
    for (int i = 0; i < 3; ++i)
      set.PutGump(uint16_t(b.first + i),
                  TextButton(set.text(), 68, 22, b.label, states[i], Skin::Stone));

  const Figure figures[2] = {MaleFigure(), FemaleFigure()};
  set.PutGump(kGumpBodyMale, DollLayer(figures[0], Body));
  set.PutGump(kGumpBodyFemale, DollLayer(figures[1], Body));
  const struct {
    uint16_t anim;
    Layer draw;
  } layers[] = {
      {500, [](Canvas& c, const Figure& f) { Shirt(c, f, Grey(214)); }},
      {501, [](Canvas& c, const Figure& f) { Pants(c, f, Grey(128)); }},
      {502, Boots},
      {503, [](Canvas& c, const Figure& f) { Robe(c, f, Grey(150), false); }},
      {504, [](Canvas& c, const Figure& f) { Robe(c, f, Grey(70), true); }},
      {505, [](Canvas& c, const Figure& f) { Hair(c, f, Grey(120)); }},
      {506, [](Canvas& c, const Figure& f) { Beard(c, f, Grey(120)); }},
      {demo::kBackpackAnim, Backpack},
      {demo::kCapAnim, Cap},
      {0x260, Sword},
      {0x263, Axe},
      {0x241, Torch},
  };
  // For example, the shirt (anim 500) lands at 50500 on the male figure and at 60500 on the
  // female.
  for (const auto& layer : layers) {
    set.PutGump(uint16_t(kGumpEquipmentBase + layer.anim), DollLayer(figures[0], layer.draw));
    set.PutGump(uint16_t(kGumpFemaleBase + layer.anim), DollLayer(figures[1], layer.draw));
  }
  // The GM robe exists only on the male figure: light grey with a hood, at its own number.
  set.PutGump(kGumpGmRobe, DollLayer(figures[0], [](Canvas& c, const Figure& f) {
                Robe(c, f, Grey(170), true);
              }));
}

}  // namespace kv::artgen
