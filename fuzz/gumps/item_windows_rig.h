#pragma once
// What the item-window fuzzers share: a world with the client's handlers and its item,
// shop and trade windows over made-up art, and the loop that reads an input as world
// messages mixed with pointer actions. Each record is a selector byte and its bytes: a
// world message (the id from the fuzzer's short list, a variable one with a length byte)
// or a pointer action.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "gumps/gump_art_source.h"

namespace kv::fuzz {

// Every third pixel set.
gumps::Bitmap Block(int w, int h);
// Every pixel set: a press anywhere on the window lands on it.
gumps::Bitmap Solid(int w, int h);

// Enters the world as player 1 at (1000, 1000, 0), plays the input and draws what is left.
// The arts (the shared ones and those `addArt` adds) and the world are made once per
// process; the windows are made afresh for every input, and the world goes back to a new
// one's after it (replay builds, and KV_FUZZ_CHECK_FRESH=1, check that at every start).
void RunItemWindowsInput(std::span<const uint8_t> ids,
                         const std::function<void(gumps::MemoryGumpArtSource&)>& addArt,
                         const uint8_t* data, size_t size);

}  // namespace kv::fuzz
