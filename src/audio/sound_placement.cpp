#include "audio/sound_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kv::audio {
namespace {

constexpr int kSurfaceWidth = 5120;
constexpr int kSurfaceHeight = 4096;
constexpr int kUnreachable = 9999;
// From this many tiles on a sound is at its quietest and fully to one side.
constexpr double kHearingRange = 18.0;
constexpr double kQuietest = -2500.0;
constexpr double kFullPan = 2500.0;

int Wrapped(int delta, int size) {
  delta = std::abs(delta) % size;
  return std::min(delta, size - delta);
}

}  // namespace

int SoundDistance(int soundX, int soundY, ListenerPosition listener) {
  const bool soundOff = soundX >= kSurfaceWidth;
  const bool listenerOff = listener.x >= kSurfaceWidth;
  if (soundOff != listenerOff) return kUnreachable;
  if (soundOff) return std::max(std::abs(soundX - listener.x), std::abs(soundY - listener.y));
  return std::max(Wrapped(soundX - listener.x, kSurfaceWidth),
                  Wrapped(soundY - listener.y, kSurfaceHeight));
}

SoundPlacement PlaceSound(int soundX, int soundY, ListenerPosition listener, bool reverseSpeakers) {
  const double distance = SoundDistance(soundX, soundY, listener);
  SoundPlacement placement;
  placement.volume = int(std::min(distance / kHearingRange, 1.0) * kQuietest);
  // East and north of the listener lie to the right on screen.
  const double across = double((soundX - listener.x) + (listener.y - soundY)) * 0.5 / kHearingRange;
  placement.pan = int(std::clamp(across, -1.0, 1.0) * kFullPan);
  if (reverseSpeakers) placement.pan = -placement.pan;
  return placement;
}

}  // namespace kv::audio
