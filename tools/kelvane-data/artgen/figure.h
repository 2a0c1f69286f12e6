#pragma once
// Drawing mobiles for the animation file: a figure is a list of primitives (capsules
// swept between two points with a radius at each end) in 3D, each belonging to one
// layer (the body, or one piece of equipment) and one material. All layers of a frame
// are rasterised in one pass with a depth buffer per layer; a layer's pixel shows only
// where it is not behind the body, so equipment drawn over the body later looks right.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kv::artgen {

struct Vec3 {
  float x = 0, y = 0, z = 0;  // x right, y toward the viewer, z up (pixels)
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Normalized(Vec3 a) {
  float l = Length(a);
  return l > 0 ? a * (1.0f / l) : a;
}

constexpr int kBodyLayer = 0;
constexpr int kMaxLayers = 13;
constexpr int kShades = 32;  // palette index = material * 32 + shade

struct Prim {
  Vec3 a, b;
  float ra = 1, rb = 1;
  uint8_t layer = kBodyLayer;
  uint8_t material = 0;
  // Only hides what lies behind it; draws nothing of its own.
  bool occluderOnly = false;
};

// One frame's picture for one layer: palette indices, with 0xFFFF.. cleared pixels.
struct LayerImage {
  int width = 0, height = 0;
  int anchorX = 0, anchorY = 0;  // where the ground point under the figure lies
  std::vector<int16_t> index;    // -1 = transparent
  bool Empty() const;
};

class FrameRaster {
 public:
  // A canvas of w x h pixels whose ground point sits at (anchorX, anchorY).
  FrameRaster(int w, int h, int anchorX, int anchorY, int layers);
  // Clears what the previous frame drew, for the next one.
  void Reset();
  void Add(const Prim& p);
  // The shaded picture of one layer, outlined, cropped to its pixels.
  LayerImage Extract(int layer) const;

 private:
  struct Cell {
    float depth = -1e9f;
    uint8_t material = 0;
    uint8_t shade = 0;
    bool set = false;
  };
  Cell& At(int layer, int x, int y) {
    return cells_[(size_t(layer) * size_t(h_) + size_t(y)) * size_t(w_) + size_t(x)];
  }
  const Cell& At(int layer, int x, int y) const {
    return cells_[(size_t(layer) * size_t(h_) + size_t(y)) * size_t(w_) + size_t(x)];
  }

  struct Dirty {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    void Grow(int x, int y) {
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  };

  int w_, h_, ax_, ay_, layers_;
  std::vector<Cell> cells_;
  std::vector<Dirty> dirty_;     // per layer, and one more for the occluder
  std::vector<float> occluder_;  // nearest body depth per pixel
};

// The screen projection used for mobiles: a camera 30 degrees above the ground.
struct Projected {
  float x, y, depth;
};
inline Projected Project(Vec3 p) {
  return {p.x, p.y * 0.5f - p.z * 0.88f, p.y * 0.87f + p.z * 0.5f};
}

}  // namespace kv::artgen
