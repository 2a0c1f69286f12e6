#pragma once
// Windows with pictures of their own come and go: the login, character and options screens
// replace one another, shops, bills and trades open and close. A window going away leaves
// its picture's memory here and the next one takes it, instead of mapping and faulting in
// fresh memory every time (the screens' pictures are as large as the screen).
#include <cstdint>
#include <vector>

#include "gumps/bitmap.h"

namespace kv::gumps {

class PictureStore {
 public:
  // Pictures kept at most; the smallest goes first.
  static constexpr size_t kKept = 4;

  // A cleared picture of that size; its memory is the smallest kept picture's that is
  // large enough, when there is one.
  Bitmap Take(int width, int height);
  // Keeps the picture's memory for a later Take.
  void Give(Bitmap picture);

 private:
  std::vector<std::vector<uint16_t>> kept_;
};

}  // namespace kv::gumps
