/*
 * Rasterises a figure's capsule primitives into per-layer depth buffers, then extracts each layer
 * as a cropped, outlined image of palette indices. Add projects both ends of a capsule and scans
 * only the pixels it can reach. It shades those pixels into the capsule's layer and raises the
 * occluder buffer to the nearest body depth. Extract drops a layer's pixels that lie behind that
 * body depth, crops, and darkens edges. One dirty box per layer, plus one for the occluder, bounds
 * both Extract's scan and what Reset clears, so Reset must run between frames drawn on the same
 * raster.
 */
#include "figure.h"

#include <algorithm>

namespace kv::artgen {

// Transparent pixels are -1, so any index of 0 or more means the layer drew something.
bool LayerImage::Empty() const {
  return std::none_of(index.begin(), index.end(), [](int16_t v) { return v >= 0; });
}

FrameRaster::FrameRaster(int w, int h, int anchorX, int anchorY, int layers)
    : w_(w),
      h_(h),
      ax_(anchorX),
      ay_(anchorY),
      layers_(layers),
      cells_(size_t(w) * size_t(h) * size_t(layers)),
      dirty_(size_t(layers) + 1),
      occluder_(size_t(w) * size_t(h), -1e9f) {}

void FrameRaster::Reset() {
  // Index layers_ is the extra dirty box of the occluder buffer; only pixels inside each box are
  // cleared, then the box is emptied.
  for (int l = 0; l <= layers_; ++l) {
    Dirty& d = dirty_[size_t(l)];
    for (int y = d.top; y <= d.bottom; ++y)
      for (int x = d.left; x <= d.right; ++x) {
        if (l < layers_)
          At(l, x, y) = Cell{};
        else
          occluder_[size_t(y) * size_t(w_) + size_t(x)] = -1e9f;
      }
    d = Dirty{};
  }
}

void FrameRaster::Add(const Prim& p) {
  // Project gives coordinates relative to the ground point; adding the anchor moves them into
  // canvas pixels.
  Projected a = Project(p.a), b = Project(p.b);
  a.x += float(ax_);
  b.x += float(ax_);
  a.y += float(ay_);
  b.y += float(ay_);
  // The larger end radius bounds the whole capsule, so the box below may be a little larger than
  // needed but never too small.
  float rmax = std::max(p.ra, p.rb);
  int x0 = std::max(0, int(std::floor(std::min(a.x, b.x) - rmax))),
      x1 = std::min(w_ - 1, int(std::ceil(std::max(a.x, b.x) + rmax)));
  int y0 = std::max(0, int(std::floor(std::min(a.y, b.y) - rmax))),
      y1 = std::min(h_ - 1, int(std::ceil(std::max(a.y, b.y) + rmax)));
  float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  // The light, in screen space (x right, y down, z toward the viewer).
  const Vec3 light = Normalized(Vec3{-0.5f, -0.55f, 0.68f});
  for (int y = y0; y <= y1; ++y) {
    // Only the stretch of the segment within reach of this row can cover it.
    float sy = float(y) + 0.5f;
    // Keeps only the stretch of t whose projected y lies within rmax of the row centre. Example:
    // a.y = 10, b.y = 30, rmax = 2, row 15 (sy = 15.5) gives tA = 0.175 and tB = 0.375, so only x
    // positions over that part are tested.
    float tmin = 0.0f, tmax = 1.0f;
    if (std::fabs(dy) > 1e-4f) {
      float tA = (sy - rmax - a.y) / dy, tB = (sy + rmax - a.y) / dy;
      tmin = std::clamp(std::min(tA, tB), 0.0f, 1.0f);
      tmax = std::clamp(std::max(tA, tB), 0.0f, 1.0f);
    } else if (std::fabs(sy - a.y) > rmax) {
      continue;
    }
    float xs = a.x + dx * tmin, xe = a.x + dx * tmax;
    int xlo = std::max(x0, int(std::floor(std::min(xs, xe) - rmax))),
        xhi = std::min(x1, int(std::ceil(std::max(xs, xe) + rmax)));
    for (int x = xlo; x <= xhi; ++x) {
      float px = float(x) + 0.5f - a.x, py = sy - a.y;
      // t is the pixel's projection onto the segment, clamped to its ends; a segment of almost
      // zero length uses end a.
      float t = len2 > 1e-6f ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
      float ex = px - t * dx, ey = py - t * dy;
      float r = p.ra + (p.rb - p.ra) * t;
      float d2 = ex * ex + ey * ey;
      if (d2 > r * r) continue;
      // The cross-section is treated as round: nz is the surface height above the axis, which
      // bulges the depth and tilts the normal.
      float nz = std::sqrt(std::max(0.0f, 1.0f - d2 / (r * r)));
      float depth = a.depth + (b.depth - a.depth) * t + nz * r;
      size_t pixel = size_t(y) * size_t(w_) + size_t(x);
      // Body primitives and occluder-only primitives both raise the per-pixel occluder to the
      // nearest depth seen.
      if (p.occluderOnly || p.layer == kBodyLayer) {
        occluder_[pixel] = std::max(occluder_[pixel], depth);
        dirty_[size_t(layers_)].Grow(x, y);
      }
      if (p.occluderOnly) continue;
      dirty_[p.layer].Grow(x, y);
      Cell& c = At(p.layer, x, y);
      // Larger depth is nearer the viewer, so each cell keeps the nearest primitive of its own
      // layer.
      if (c.set && c.depth >= depth) continue;
      Vec3 n{ex / r, ey / r, nz};
      float level = 0.34f + 0.8f * std::max(0.0f, Dot(n, light));
      c.depth = depth;
      c.material = p.material;
      // level runs from 0.34 to 1.14, and the shade is clamped to 1..31, so a lit pixel never uses
      // shade 0. Example: a normal facing the light gives level 1.14 and shade 29.
      c.shade = uint8_t(std::clamp(int(level * 26.0f), 1, kShades - 1));
      c.set = true;
    }
  }
}

LayerImage FrameRaster::Extract(int layer) const {
  const Dirty& d = dirty_[size_t(layer)];
  LayerImage img;
  img.anchorX = ax_;
  img.anchorY = ay_;
  // An untouched layer returns an empty image anchored where the canvas anchor is.
  if (d.right < 0) return img;
  // Visibility over the drawn box with a one-pixel border: a layer's pixel shows
  // unless the body lies clearly in front of it.
  const int bx = d.left - 1, by = d.top - 1, bw = d.right - d.left + 3, bh = d.bottom - d.top + 3;
  std::vector<uint8_t> vis(size_t(bw) * size_t(bh), 0);
  int left = w_, top = h_, right = -1, bottom = -1;
  for (int y = d.top; y <= d.bottom; ++y)
    for (int x = d.left; x <= d.right; ++x) {
      const Cell& c = At(layer, x, y);
      if (!c.set) continue;
      // The 0.1 tolerance keeps equipment lying on the body's surface from being hidden; the body
      // layer itself is never hidden.
      if (layer != kBodyLayer && c.depth < occluder_[size_t(y) * size_t(w_) + size_t(x)] - 0.1f)
        continue;
      vis[size_t(y - by) * size_t(bw) + size_t(x - bx)] = 1;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  if (right < 0) return img;
  auto visible = [&](int x, int y) {
    return vis[size_t(y - by) * size_t(bw) + size_t(x - bx)] != 0;
  };
  img.width = right - left + 1;
  img.height = bottom - top + 1;
  // The anchor is re-expressed from the cropped top-left corner.
  img.anchorX = ax_ - left;
  img.anchorY = ay_ - top;
  img.index.assign(size_t(img.width) * size_t(img.height), -1);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      if (!visible(x, y)) continue;
      const Cell& c = At(layer, x, y);
      int shade = c.shade;
      // Outline the silhouette and the places where one part passes in front of another.
      bool edge = false;
      const int nx[4] = {1, -1, 0, 0}, ny[4] = {0, 0, 1, -1};
      for (int k = 0; k < 4 && !edge; ++k) {
        int qx = x + nx[k], qy = y + ny[k];
        // A pixel is an edge when a neighbour is not shown, or when it lies more than 3.5 depth
        // units nearer than that neighbour. The edge shade drops to about 45 %, for example 20
        // becomes 9.
        edge = !visible(qx, qy) || At(layer, qx, qy).depth < c.depth - 3.5f;
      }
      if (edge) shade = std::max(1, shade * 9 / 20);
      // Matches the palette layout material * 32 + shade.
      img.index[size_t(y - top) * size_t(img.width) + size_t(x - left)] =
          int16_t(c.material * kShades + shade);
    }
  return img;
}

}  // namespace kv::artgen
