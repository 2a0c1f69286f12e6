// Animation entries: the palette, the frame table and every frame's runs.
#include <cstddef>
#include <cstdint>

#include "data/animation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto entry = kv::data::AnimEntry::Parse(kv::Bytes(data, size));
  if (!entry) return 0;
  // At most 256 frames are visited, whatever count the entry claims, so one input stays short. A
  // frame that fails to parse still reaches FrameRect, as a null pointer.
  for (uint32_t f = 0; f < entry->frameCount() && f < 256; ++f) {
    auto frame = entry->Frame(f);
    kv::data::FrameRect(frame ? &*frame : nullptr, {50, 50}, f % 2 == 1);
    if (!frame) continue;
    kv::data::FrameHit(*frame, {50, 50}, true, 49, 49);
    kv::data::AnimFrame::RunIterator runs = frame->Runs();
    kv::data::AnimRun run;
    unsigned sum = 0;
    // Each run pixel serves as a palette index, so every decoded index gets read.
    while (runs.Next(run))
      for (int i = 0; i < run.count; ++i) sum += entry->palette()[run.pixels[i]];
    (void)sum;
  }
  return 0;
}
