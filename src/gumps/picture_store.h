#pragma once
// The login, character and options screens each have a picture as large as the screen,
// and they replace one another: a screen going away leaves its picture's memory here and
// the next one takes it, instead of mapping and faulting in fresh memory every time.
#include <cstdint>
#include <vector>

#include "gumps/bitmap.h"

namespace kv::gumps {

class PictureStore {
 public:
  // A cleared picture of that size; its memory is the kept picture's when that is large
  // enough.
  Bitmap Take(int width, int height);
  // Keeps the picture's memory for the next Take (only the last one is kept).
  void Give(Bitmap picture);

 private:
  std::vector<uint16_t> kept_;
};

}  // namespace kv::gumps
