// Land: flat diamonds from the land art, and sloped tiles as two textured triangles
// through their four corners.
#include <algorithm>
#include <array>
#include <cmath>

#include "data/color.h"
#include "render/view_geometry.h"
#include "render/view_tables.h"
#include "render/world_view.h"
#include "world/world_manager.h"

namespace kv::render {

namespace {

constexpr int kFixedBits = 12;
constexpr double kFixedOne = 1 << kFixedBits;

struct Vertex {
  double x, y;   // target pixels
  double u, v;   // texels
  double light;  // 0 (full light) .. 31
  int z;
};

// a(x, y) = base + dx * x + dy * y over a triangle.
struct Plane {
  double base = 0, dx = 0, dy = 0;
  double At(double x, double y) const { return base + dx * x + dy * y; }
};

Plane PlaneThrough(const Vertex& a, const Vertex& b, const Vertex& c, double Vertex::*value) {
  const double det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  Plane p;
  if (det == 0) {
    p.base = a.*value;
    return p;
  }
  const double db = b.*value - a.*value;
  const double dc = c.*value - a.*value;
  p.dx = (db * (c.y - a.y) - dc * (b.y - a.y)) / det;
  p.dy = (dc * (b.x - a.x) - db * (c.x - a.x)) / det;
  p.base = a.*value - p.dx * a.x - p.dy * a.y;
  return p;
}

// Where an edge crosses the row centre y, taken from its upper end so that both
// triangles sharing the edge find the same column.
bool EdgeCrossing(const Vertex& p, const Vertex& q, double y, double* x) {
  const Vertex& top = p.y <= q.y ? p : q;
  const Vertex& bottom = p.y <= q.y ? q : p;
  if (!(top.y <= y && y < bottom.y)) return false;
  *x = top.x + (bottom.x - top.x) * (y - top.y) / (bottom.y - top.y);
  return true;
}

}  // namespace

void WorldView::Draw(const world::LandTileObject& object) {
  if (object.landId == kNoDrawLand && !options_.noDrawGraphics) return;
  const world::ViewState& view = world_.view();
  if (view.groundCut && object.z > view.cutHeight) return;
  const LandImage* image = art_.Land(object.landId);
  if (image) DrawFlatLand(*image, object.bounds.left, object.bounds.top);
}

void WorldView::DrawFlatLand(const LandImage& image, int worldLeft, int worldTop) {
  const int x = worldLeft - canvas_.originX;
  const int y = worldTop - canvas_.originY;
  const Rect& clip = canvas_.clip;
  const Span copy = SpanOf(SpanKind::Copy);
  const bool ghost = PlayerIsGhost();
  // The bottom half loses its outer pixels and the last row: the neighbours cover them.
  for (int r = std::max(0, clip.top - y); r < std::min(kCellSize - 1, clip.bottom - y); ++r) {
    const int first = r < kHalfCell ? kHalfCell - 1 - r : r - (kHalfCell - 1);
    const int count = r < kHalfCell ? 2 * (r + 1) : 2 * (kCellSize - 1 - r);
    const int from = std::max(x + first, clip.left);
    const int to = std::min(x + first + count, clip.right);
    if (from >= to) continue;
    uint16_t* dst = canvas_.target.At(from, y + r);
    const uint16_t* src = image.Row(r) + (from - x);
    if (ghost) {
      for (int i = 0; i < to - from; ++i) dst[i] = (*grey_)[src[i]];
    } else {
      copy(dst, src, to - from);
    }
  }
}

void WorldView::Draw(const world::StretchedLandTileObject& object) {
  const uint16_t textureId = world_.tiles().Land(object.landId).textureId;
  const TextureImage* texture = textureId ? art_.Texture(textureId) : nullptr;
  if (texture && texture->size > 0) {
    DrawTexturedTriangles(object, *texture);
    return;
  }
  // Without its texture the tile shows its flat art at its average height.
  if (const LandImage* image = art_.Land(object.landId)) {
    const Rect flat = FlatLandRect(object.column, object.row, object.z);
    DrawFlatLand(*image, flat.left, flat.top);
  }
}

void WorldView::DrawTexturedTriangles(const world::StretchedLandTileObject& object,
                                      const TextureImage& texture) {
  const auto& c = object.corners;
  const double s = texture.size;
  const double cx = kHalfCell * object.column - canvas_.originX;
  const double row = kHalfCell * object.row - canvas_.originY;
  std::array<int, 4> light{0, 0, 0, 0};
  if (cornerLight_) {
    light = cornerLight_(object);
    for (int& level : light) level = std::clamp(level, 0, 31);
  }
  const std::array<Vertex, 4> corner{{
      {cx, row - kPixelsPerZ * c[0], 0, 0, double(light[0]), c[0]},
      {cx + kHalfCell, row + kHalfCell - kPixelsPerZ * c[1], s, 0, double(light[1]), c[1]},
      {cx, row + kCellSize - kPixelsPerZ * c[2], s, s, double(light[2]), c[2]},
      {cx - kHalfCell, row + kHalfCell - kPixelsPerZ * c[3], 0, s, double(light[3]), c[3]},
  }};
  // Each triangle leads with the corner off the fold; the ground cut drops a triangle
  // whose leading corner rises above it.
  const bool along02 = object.FoldsAlong02();
  const std::array<std::array<int, 3>, 2> triangles =
      along02 ? std::array<std::array<int, 3>, 2>{{{1, 0, 2}, {3, 0, 2}}}
              : std::array<std::array<int, 3>, 2>{{{2, 1, 3}, {0, 1, 3}}};
  const world::ViewState& view = world_.view();
  const bool ghost = PlayerIsGhost();
  const bool wide = buffer_.format() == platform::PixelFormat::RGB565;
  const bool lit = std::any_of(light.begin(), light.end(), [](int l) { return l != 0; });
  const Rect& clip = canvas_.clip;
  for (const auto& t : triangles) {
    const Vertex& a = corner[size_t(t[0])];
    const Vertex& b = corner[size_t(t[1])];
    const Vertex& v = corner[size_t(t[2])];
    if (view.groundCut && a.z > view.cutHeight) continue;
    const Plane pu = PlaneThrough(a, b, v, &Vertex::u);
    const Plane pv = PlaneThrough(a, b, v, &Vertex::v);
    const Plane pl = PlaneThrough(a, b, v, &Vertex::light);
    // Rows are sampled at their lower edge and columns at their centres: on a flat
    // diamond this covers exactly the pixels the land art's diamond rule draws.
    const int top = std::max(clip.top, int(std::ceil(std::min({a.y, b.y, v.y}) - 1)));
    const int bottom = std::min(clip.bottom, int(std::ceil(std::max({a.y, b.y, v.y}) - 1)));
    for (int y = top; y < bottom; ++y) {
      const double yc = y + 1.0;
      double xs[3];
      int found = 0;
      const Vertex* edges[3][2] = {{&a, &b}, {&b, &v}, {&v, &a}};
      for (auto& e : edges)
        if (EdgeCrossing(*e[0], *e[1], yc, &xs[found])) ++found;
      if (found < 2) continue;
      const double left = std::min(xs[0], xs[1]);
      const double right = std::max(xs[0], xs[1]);
      const int from = std::max(clip.left, int(std::ceil(left - 0.5)));
      const int to = std::min(clip.right, int(std::ceil(right - 0.5)));
      if (from >= to) continue;
      int32_t u = int32_t(pu.At(from + 0.5, yc) * kFixedOne);
      int32_t w = int32_t(pv.At(from + 0.5, yc) * kFixedOne);
      int32_t l = int32_t(pl.At(from + 0.5, yc) * kFixedOne);
      const int32_t du = int32_t(pu.dx * kFixedOne);
      const int32_t dw = int32_t(pv.dx * kFixedOne);
      const int32_t dl = int32_t(pl.dx * kFixedOne);
      uint16_t* dst = canvas_.target.At(0, y);
      const int last = texture.size - 1;
      for (int x = from; x < to; ++x, u += du, w += dw, l += dl) {
        uint16_t p = texture.Texel(std::clamp(u >> kFixedBits, 0, last),
                                   std::clamp(w >> kFixedBits, 0, last));
        if (lit) {
          const auto& shade = darken_[size_t(std::clamp(l >> kFixedBits, 0, 31))];
          p = uint16_t((shade[size_t(data::Red5(p))] << 10) |
                       (shade[size_t(data::Green5(p))] << 5) | shade[size_t(data::Blue5(p))]);
        }
        dst[x] = ghost ? (*grey_)[p] : wide ? data::To565(p) : p;
      }
    }
  }
}

}  // namespace kv::render
