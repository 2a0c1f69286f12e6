#pragma once
// A deterministic set of static-art-like sprites: tall shapes with transparent
// margins and a few holes, as trees, walls and furniture have.
#include <cstdint>
#include <random>
#include <vector>

namespace kv::bench {

struct SpriteImage {
  int width = 0;
  int height = 0;
  std::vector<uint16_t> pixels;  // 0 = transparent
};

inline std::vector<SpriteImage> MakeSprites(int count) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> colour(1, 0x7FFF), hole(0, 15);
  std::vector<SpriteImage> sprites;
  for (int i = 0; i < count; ++i) {
    SpriteImage s{44, 60 + (i % 5) * 10, {}};
    s.pixels.assign(size_t(s.width) * size_t(s.height), 0);
    for (int y = 0; y < s.height; ++y) {
      // A crown that widens, then a trunk-like middle, then a base that widens again.
      int half = y < s.height / 2 ? 4 + y * 18 / (s.height / 2) : (y < s.height * 3 / 4 ? 8 : 20);
      for (int x = 22 - half; x < 22 + half; ++x)
        if (hole(random) != 0) s.pixels[size_t(y * s.width + x)] = uint16_t(colour(random));
    }
    sprites.push_back(std::move(s));
  }
  return sprites;
}

}  // namespace kv::bench
