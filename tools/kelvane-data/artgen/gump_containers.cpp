// The container windows: each picture shows the container opened, with its item area
// (the rectangle the client lets items be dropped into) as the visible inside.
#include <cmath>

#include "draw.h"
#include "families.h"
#include "gump_ids.h"
#include "gump_style.h"
#include "materials.h"
#include "noise.h"

namespace kv::artgen {
namespace {

// Selects the branch of Draw. Several kinds share one branch and differ only in colours or extra
// details.
enum class Kind {
  Pack,
  Bag,
  Barrel,
  Basket,
  RoundBasket,
  WoodBox,
  MetalBox,
  Chest,
  MetalChest,
  Crate,
  Case,
  Drawers,
  Shelf,
  Armoire,
  Board,
  Corpse,
  Notice
};

// One container picture. id is the gump it is stored under, w and h are the canvas size, and area
// is the item rectangle drawn as the inside.
struct ContainerGump {
  uint16_t id;
  int w, h;
  Box area;
  Kind kind;
};

// Item areas are the client's (right and bottom inclusive there, exclusive here).
const ContainerGump kContainers[] = {
    {7, 300, 200, {30, 30, 271, 171}, Kind::WoodBox},
    {9, 146, 216, {20, 85, 125, 197}, Kind::Corpse},
    {0x3C, 230, 180, {44, 65, 187, 160}, Kind::Pack},
    {0x3D, 166, 150, {29, 34, 138, 129}, Kind::Bag},
    {0x3E, 176, 170, {33, 36, 143, 149}, Kind::Barrel},
    {0x3F, 200, 140, {19, 47, 183, 124}, Kind::Basket},
    {0x40, 170, 140, {16, 38, 153, 126}, Kind::WoodBox},
    {0x41, 180, 130, {35, 38, 146, 117}, Kind::RoundBasket},
    {0x42, 180, 196, {18, 105, 163, 179}, Kind::MetalChest},
    {0x43, 200, 140, {16, 51, 185, 125}, Kind::WoodBox},
    {0x44, 190, 116, {20, 10, 171, 101}, Kind::Crate},
    {0x47, 166, 150, {16, 10, 149, 139}, Kind::Case},
    {0x48, 170, 110, {16, 10, 155, 95}, Kind::Drawers},
    {0x49, 180, 196, {18, 105, 163, 179}, Kind::Chest},
    {0x4A, 180, 196, {18, 105, 163, 179}, Kind::MetalChest},
    {0x4B, 200, 140, {16, 51, 185, 125}, Kind::MetalBox},
    {0x4C, 220, 200, {46, 74, 197, 185}, Kind::Chest},
    {0x4D, 160, 160, {76, 12, 141, 69}, Kind::Shelf},
    {0x4E, 220, 170, {24, 96, 197, 153}, Kind::Armoire},
    {0x4F, 220, 170, {24, 96, 197, 153}, Kind::Armoire},
    {0x51, 170, 110, {16, 10, 155, 95}, Kind::Drawers},
    {0x52, 112, 64, {0, 0, 111, 63}, Kind::Notice},
    {0x91A, 282, 210, {0, 0, 282, 210}, Kind::Board},
    {0x92E, 282, 210, {0, 0, 282, 210}, Kind::Board},
};

// The inside of a container: a surface, shaded under its upper and left walls.
void Interior(Canvas& c, Box a, Rgb floor, uint32_t seed) {
  // shade starts at 0.55 on the top and left sides of the area and rises by 0.05 per pixel,
  // reaching 1 nine pixels in. For example, 4 pixels in gives 0.75. Taking the smaller distance
  // darkens a band along both walls.
  FillRect(c, a.left, a.top, a.right, a.bottom, [&](int x, int y) {
    float shade = std::min(1.0f, 0.55f + 0.05f * float(std::min(x - a.left, y - a.top)));
    // Hashing x / 2 and y / 2 makes 2 x 2 speckles, scaling by 0.92 to 1.04.
    float n = 0.92f + 0.12f * LatticeHash(x / 2, y / 2, seed);
    return Scale(floor, shade * n);
  });
}

// Places studs along the top and bottom of b, 5 and 6 pixels in. They start 6 pixels from the left
// and repeat every step pixels, ending at least 4 before the right.
void Rivets(Canvas& c, Box b, int step) {
  for (int x = b.left + 6; x < b.right - 4; x += step)
    for (int y : {b.top + 5, b.bottom - 6})
      FillEllipse(c, float(x), float(y), 2.2f, 2.2f, [](int, int, float u, float v) {
        return LitSphere(MakeRgb(200, 196, 180), u, v);
      });
}

// Paints the body for the kind, then Interior over the item area, which overwrites the body there.
// Details that must show inside or over the area (knob, head, lining bevel) come after Interior.
Canvas Draw(const ContainerGump& g, uint32_t seed) {
  Canvas c(g.w, g.h);
  Box all{0, 0, g.w, g.h};
  Box a = g.area;
  switch (g.kind) {
    case Kind::Pack: {
      // Centred a little below the middle, with radii of 0.49 of the canvas, so the ellipse stays
      // inside.
      FillEllipse(c, g.w * 0.5f, g.h * 0.55f, g.w * 0.49f, g.h * 0.45f,
                  [&](int x, int y, float u, float v) {
                    return Scale(SkinAt(Skin::Leather, x, y, seed),
                                 1.1f - 0.35f * (u * u + v * v) - 0.1f * v);
                  });
      // The open flap at the top.
      FillEllipse(c, g.w * 0.5f, 30.0f, g.w * 0.3f, 28.0f, [&](int x, int y, float, float v) {
        return Scale(SkinAt(Skin::Leather, x, y, seed + 2), 0.85f + 0.2f * v);
      });
      // Drawn after the body and flap but before the straps and knob, which sit on top.
      Interior(c, a, MakeRgb(70, 44, 24), seed);
      FillRect(c, g.w / 2 - 40, 10, g.w / 2 - 34, 60, MakeRgb(60, 36, 18));
      FillRect(c, g.w / 2 + 34, 10, g.w / 2 + 40, 60, MakeRgb(60, 36, 18));
      // The minimize knob the client answers at (103, 161)..(123, 180): a brass stud.
      FillEllipse(c, 113.0f, 170.0f, 8.5f, 8.0f, [](int, int, float u, float v) {
        return LitSphere(MakeRgb(196, 160, 72), u, v, 0.5f);
      });
      FillRect(c, 108, 169, 119, 172, MakeRgb(70, 48, 20));
      break;
    }
    case Kind::Bag:
    case Kind::Corpse: {
      // Bag and corpse share the sack shape and differ in cloth colour.
      Rgb cloth = g.kind == Kind::Bag ? MakeRgb(186, 160, 116) : MakeRgb(110, 100, 90);
      FillEllipse(c, g.w * 0.5f, g.h * 0.55f, g.w * 0.49f, g.h * 0.45f,
                  [&](int x, int y, float u, float v) {
                    // A diagonal sine gives folds scaling from 0.8 to 1.0.
                    float fold = 0.9f + 0.1f * std::sin(float(x) * 0.3f + float(y) * 0.1f);
                    return Scale(cloth, (1.1f - 0.3f * (u * u + v * v)) * fold *
                                            (0.95f + 0.05f * LatticeHash(x, y, seed)));
                  });
      Interior(c, a, Scale(cloth, 0.45f), seed);
      // The head is drawn after Interior so it stays visible.
      if (g.kind == Kind::Corpse)
        FillEllipse(c, g.w * 0.5f, 42.0f, 22.0f, 26.0f, [](int, int, float u, float v) {
          return LitSphere(MakeRgb(170, 150, 130), u, v, 0.4f);
        });
      break;
    }
    case Kind::Barrel: {
      FillEllipse(
          c, g.w * 0.5f, g.h * 0.5f, g.w * 0.49f, g.h * 0.49f, [&](int, int, float u, float v) {
            // atan2 gives (-π, π]. Times 6 plus 20 keeps the value positive, so both fmod and the
            // stave index below stay well defined.
            float angle = std::atan2(v, u);
            bool seam = std::fmod(angle * 6.0f + 20.0f, 1.0f) < 0.08f;
            Rgb wood = Scale(MakeRgb(140, 96, 56),
                             0.9f + 0.15f * LatticeHash(int(angle * 6.0f + 20.0f), 0, seed));
            float r = std::sqrt(u * u + v * v);
            // The outer band, where r exceeds 0.9, is the iron hoop.
            if (r > 0.9f) return kIron;
            return seam ? Scale(wood, 0.6f) : Scale(wood, 1.1f - 0.4f * r);
          });
      Interior(c, a, MakeRgb(60, 40, 24), seed);
      break;
    }
    case Kind::Basket:
    case Kind::RoundBasket: {
      // Wicker: reeds running across, each bulging between the uprights it passes.
      auto weave = [&](int x, int y) {
        // Rows are 5 pixels tall. Odd rows shift by 7 pixels, half the 14-pixel post spacing, so
        // the uprights alternate like a weave.
        int row = y / 5, post = (x + (row % 2) * 7) / 14;
        float across = float((x + (row % 2) * 7) % 14) / 14.0f, up = float(y % 5) / 5.0f;
        // 1 in the middle of each reed segment and 0 at its ends.
        float bulge = std::sin(across * 3.14159f) * std::sin(up * 3.14159f);
        Rgb reed = Mix(MakeRgb(150, 110, 60), MakeRgb(214, 176, 112), bulge);
        // The first 8% of each span, about one pixel, is the dark upright.
        if (across < 0.08f) reed = MakeRgb(110, 76, 40);
        return Scale(reed, 0.92f + 0.12f * LatticeHash(post, row, seed));
      };
      // Basket fills the whole rectangle. RoundBasket clips the same weave to an ellipse, with the
      // lambda dropping u and v.
      if (g.kind == Kind::Basket)
        FillRect(c, 0, 0, g.w, g.h, weave);
      else
        FillEllipse(c, g.w * 0.5f, g.h * 0.5f, g.w * 0.49f, g.h * 0.49f,
                    [&](int x, int y, float, float) { return weave(x, y); });
      Interior(c, a, MakeRgb(110, 80, 46), seed);
      break;
    }
    case Kind::WoodBox:
    case Kind::Crate:
    case Kind::Drawers:
    case Kind::Case: {
      // The Shelf branch passes x / 40 and y / 6 instead, turning the planks the other way.
      FillRect(c, 0, 0, g.w, g.h, [&](int x, int y) {
        return Planks(float(y) / 60.0f, float(x) / 6.0f, seed, MakeRgb(150, 108, 64));
      });
      Bevel(c, all, 3, MakeRgb(190, 150, 100), MakeRgb(70, 46, 26));
      Interior(c, a, g.kind == Kind::Case ? MakeRgb(120, 30, 40) : MakeRgb(96, 66, 38), seed);
      // Only the Case gets a red lining and a gold rim around its inside.
      if (g.kind == Kind::Case) Bevel(c, a, 2, MakeRgb(200, 170, 80), MakeRgb(120, 90, 40));
      break;
    }
    case Kind::MetalBox:
    case Kind::MetalChest:
    case Kind::Chest: {
      // Covers both MetalBox and MetalChest.
      bool metal = g.kind != Kind::Chest;
      Rgb body = metal ? MakeRgb(130, 132, 140) : MakeRgb(150, 106, 62);
      FillRect(c, 0, 0, g.w, g.h, [&](int x, int y) {
        return metal ? Scale(body, 0.9f + 0.15f * LatticeHash(x / 3, y / 3, seed))
                     : Planks(float(y) / 60.0f, float(x) / 6.0f, seed, body);
      });
      // MetalBox has no lid. The chests here have area tops of 74 and 105, so the lid box from y 4
      // to a.top - 10 is never empty.
      if (g.kind != Kind::MetalBox) {
        // The lid stands open above the inside, seen from below.
        FillRect(c, 6, 4, g.w - 6, a.top - 10,
                 [&](int x, int y) { return Scale(c.At(x, y), 0.7f); });
        Bevel(c, Box{6, 4, g.w - 6, a.top - 10}, 2, Scale(body, 1.2f), Scale(body, 0.5f));
        Rivets(c, Box{6, 4, g.w - 6, a.top - 10}, 18);
      }
      Bevel(c, all, 3, Scale(body, 1.35f), Scale(body, 0.45f));
      Rivets(c, all, 20);
      Interior(c, a, metal ? MakeRgb(70, 70, 78) : MakeRgb(96, 66, 38), seed);
      break;
    }
    case Kind::Shelf:
    case Kind::Armoire: {
      FillRect(c, 0, 0, g.w, g.h, [&](int x, int y) {
        return Planks(float(x) / 40.0f, float(y) / 6.0f, seed, MakeRgb(120, 82, 48));
      });
      Bevel(c, all, 4, MakeRgb(170, 126, 80), MakeRgb(50, 32, 18));
      // A shelf board every 34 pixels from y 20.
      if (g.kind == Kind::Shelf)
        for (int y = 20; y < g.h - 10; y += 34)
          FillRect(c, 8, y, g.w - 8, y + 4, MakeRgb(90, 60, 34));
      Interior(c, a, MakeRgb(70, 46, 26), seed);
      break;
    }
    case Kind::Board: {
      FillRect(c, 0, 0, g.w, g.h, [&](int x, int y) {
        return Planks(float(y) / 60.0f, float(x) / 6.0f, seed, MakeRgb(110, 74, 44));
      });
      Box field{16, 12, g.w - 16, g.h - 12};
      // 0x91A gets an 8 x 8 checkerboard. The other board gets triangular points and a centre bar.
      bool chess = g.id == 0x91A;
      FillRect(c, field.left, field.top, field.right, field.bottom, [&](int x, int y) {
        // Integer division maps the field to 8 squares per axis. For example, halfway across a
        // 250-pixel field gives 4.
        int fx = (x - field.left) * 8 / (field.right - field.left),
            fy = (y - field.top) * 8 / (field.bottom - field.top);
        if (chess) return (fx + fy) % 2 ? MakeRgb(90, 56, 30) : MakeRgb(230, 214, 170);
        float u = float(x - field.left) / float(field.right - field.left),
              v = float(y - field.top) / float(field.bottom - field.top);
        // 12 columns across. point is 0 mid-column and 1 at the column edges, so the spikes are
        // triangles reaching 42% in from the top and the bottom.
        float point = std::fabs(std::fmod(u * 12.0f, 1.0f) - 0.5f) * 2.0f;
        bool spike = (v < 0.42f && v < (1.0f - point) * 0.42f) ||
                     (v > 0.58f && 1.0f - v < (1.0f - point) * 0.42f);
        if (std::fabs(u - 0.5f) < 0.02f) return MakeRgb(90, 60, 30);
        // Neighbouring columns alternate red and cream.
        if (spike) return int(u * 12.0f) % 2 ? MakeRgb(170, 40, 40) : MakeRgb(230, 220, 190);
        return MakeRgb(50, 96, 56);
      });
      // The colours are swapped relative to the other bevels, so the field looks sunken.
      Bevel(c, field, 2, MakeRgb(60, 40, 20), MakeRgb(190, 150, 100));
      break;
    }
    case Kind::Notice: {
      FillSkin(c, all, Skin::Paper, seed);
      Bevel(c, all, 2, MakeRgb(130, 96, 60), MakeRgb(70, 46, 26));
      FillEllipse(c, g.w * 0.5f, 4.0f, 2.5f, 2.5f, MakeRgb(180, 30, 30));
      break;
    }
  }
  return c;
}

// Board pieces: the picture of held graphic g is gump g - 0x2C69, 0x91B..0x938.
Canvas Piece(int index) {
  // Even indices are light pieces and odd ones dark. (index / 2) % 7 picks one of seven shapes.
  // For example, index 5 is a dark shape 2, the rook.
  Canvas c(26, 30);
  bool white = index % 2 == 0;
  Rgb body = white ? MakeRgb(236, 226, 200) : MakeRgb(50, 40, 36);
  int shape = (index / 2) % 7;
  auto lit = [&](int, int, float u, float v) { return LitSphere(body, u, v, 0.45f); };
  // Every piece stands on the same elliptical base.
  FillEllipse(c, 13, 26, 10, 3.5f, lit);
  switch (shape) {
    case 0:
      FillEllipse(c, 13, 16, 4.5f, 9, lit);
      FillRect(c, 12, 2, 15, 9, body);
      FillRect(c, 9, 4, 18, 6, body);
      break;  // king
    case 1:
      FillEllipse(c, 13, 16, 4.5f, 9, lit);
      FillEllipse(c, 13, 6, 4, 4, lit);
      break;  // queen
    case 2:
      FillRect(c, 8, 8, 19, 25,
               [&](int x, int y) { return lit(x, y, (float(x) - 13.5f) / 6.0f, 0.0f); });
      break;  // rook
    case 3:
      FillEllipse(c, 13, 15, 5, 10, lit);
      break;  // bishop
    case 4:
      FillPolygon(c, {Pt{8, 25}, Pt{8, 12}, Pt{14, 4}, Pt{20, 10}, Pt{15, 13}, Pt{19, 25}},
                  [&](int x, int y) { return lit(x, y, (float(x) - 13.0f) / 7.0f, 0.0f); });
      break;
    case 5:
      FillEllipse(c, 13, 19, 5, 7, lit);
      FillEllipse(c, 13, 10, 3.5f, 3.5f, lit);
      break;  // pawn
    default:
      FillEllipse(c, 13, 20, 10, 6, lit);
      break;  // draughtsman
  }
  // Outlined after all shapes so the outline surrounds their union.
  OutlineOutside(c, MakeRgb(20, 16, 12));
  return c;
}

// The flies over a corpse: two frames the client switches between now and then.
Canvas Flies(int frame) {
  // Frame 0 uses the base positions. Any other frame moves each fly by its (dx, dy).
  Canvas c(56, 28);
  struct Fly {
    float x, y, dx, dy;
  };
  const Fly flies[] = {{8, 14, 6, -5}, {24, 6, -4, 7}, {40, 18, 7, -6}, {30, 22, -6, -4}};
  for (const Fly& f : flies) {
    float x = f.x + (frame ? f.dx : 0.0f), y = f.y + (frame ? f.dy : 0.0f);
    // Wings blurred above the body, then the body.
    FillEllipse(c, x - 1.5f, y - 2.0f, 1.6f, 1.0f, MakeRgb(176, 184, 196));
    FillEllipse(c, x + 1.5f, y - 2.0f, 1.6f, 1.0f, MakeRgb(176, 184, 196));
    FillEllipse(c, x, y, 1.8f, 1.3f, MakeRgb(16, 18, 14));
  }
  return c;
}

}  // namespace

// Stores the two fly frames, then each container with a seed taken from its id, then pieces for
// gumps 0x91B to 0x938.
void AddContainerGumps(ArtSet& set) {
  for (int frame = 0; frame < 2; ++frame)
    set.PutGump(uint16_t(kGumpCorpseFlies + frame), Flies(frame));
  for (const ContainerGump& g : kContainers)
    set.PutGump(g.id, Draw(g, set.SeedFor(Family::Gump, g.id)));
  for (uint16_t id = 0x91B; id <= 0x938; ++id)
    if (!set.HasGump(id)) set.PutGump(id, Piece(id - 0x91B));
}

}  // namespace kv::artgen
