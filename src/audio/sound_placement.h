#pragma once
// Where a positional sound sits in the stereo field and how loud it is, from its
// distance to the listener.
#include <cstdint>

namespace kv::audio {

struct SoundPlacement {
  int volume = 0;  // hundredths of a decibel, 0 (on the listener) .. -2500 (far)
  int pan = 0;     // hundredths of a decibel, -2500 (left) .. 2500 (right)
};

struct ListenerPosition {
  int x = 0;
  int y = 0;
};

// Tiles between a sound and the listener: the larger axis distance, the short way
// round the surface world; unreachable across the surface's edge at x 5120.
int SoundDistance(int soundX, int soundY, ListenerPosition listener);
SoundPlacement PlaceSound(int soundX, int soundY, ListenerPosition listener, bool reverseSpeakers);

}  // namespace kv::audio
