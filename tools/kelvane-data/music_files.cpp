/*
 * Composes a short tune for each tune number and writes it as a standard MIDI file. MoodOf sorts a
 * number into a mood, and StyleOf turns the mood and the number into a tempo, a key and
 * instruments. MakeTune then plays eight bars of a chord progression through Track, which encodes
 * events with variable-length deltas and wraps them in a one-track header. The notes come from a
 * generator seeded by the number, so each number always yields the same file.
 */
#include "music_files.h"

#include <filesystem>
#include <string>

#include "audio/tune_table.h"
#include "install_files.h"

namespace kv::demo {
namespace {

constexpr int kTicksPerBeat = 96;
constexpr int kBars = 8;
constexpr uint8_t kDrums = 9;

enum class Mood { Peace, Town, Dungeon, Battle, Death };

struct Style {
  int tempo;  // beats per minute
  bool minor;
  int root;            // MIDI note of the key
  uint8_t lead, bass;  // General MIDI programs
};

Mood MoodOf(int number) {
  namespace t = audio::tunes;
  if (number < t::kPeaceCount) return Mood::Peace;
  if (number >= t::kFirstWar && number < t::kFirstWar + t::kWarCount) return Mood::Battle;
  // Peace and battle are tested first and death before the dungeon range, so a number that lies in
  // two ranges takes the first mood that matches.
  if (number == t::kDeath || number == 37 || number == 47) return Mood::Death;
  if (number >= 24 && number <= 32) return Mood::Dungeon;
  return Mood::Town;
}

Style StyleOf(int number) {
  // shift = number % 5 varies the tunes of one mood: a Town tune with shift 2 gets tempo 114, root
  // 64 and lead program 21.
  const int shift = number % 5;
  switch (MoodOf(number)) {
    case Mood::Peace:
      return {84 + 4 * shift, false, 60 + shift, uint8_t(shift % 2 ? 73 : 46), 32};
    case Mood::Town:
      return {108 + 3 * shift, false, 62 + shift, uint8_t(shift % 2 ? 24 : 21), 33};
    case Mood::Dungeon:
      return {66 + 2 * shift, true, 50 + shift, uint8_t(shift % 2 ? 19 : 52), 43};
    case Mood::Battle:
      return {150 + 6 * shift, true, 55 + shift, 61, 47};
    case Mood::Death:
      return {52, true, 52, 52, 48};
  }
  return {};
}

class Track {
 public:
  void Event(int delta, std::initializer_list<uint8_t> bytes) {
    VarLen(uint32_t(delta));
    bytes_.insert(bytes_.end(), bytes);
  }
  std::vector<uint8_t> File() const {
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd',           0,   0,   0,   6,  0, 0,
                                0,   1,   0,   kTicksPerBeat, 'M', 'T', 'r', 'k'};
    const uint32_t size = uint32_t(bytes_.size());
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(size >> shift));
    out.insert(out.end(), bytes_.begin(), bytes_.end());
    return out;
  }

 private:
  void VarLen(uint32_t value) {
    uint8_t groups[5];
    int n = 0;
    do {
      groups[n++] = uint8_t(value & 0x7F);
      value >>= 7;
    } while (value);
    while (n-- > 0) bytes_.push_back(uint8_t(groups[n] | (n ? 0x80 : 0)));
  }
  std::vector<uint8_t> bytes_;
};

// Chord roots by bar, in scale steps: I vi IV V or i VI III VII.
constexpr int kMajorChords[4] = {0, 9, 5, 7};
constexpr int kMinorChords[4] = {0, 8, 3, 10};

}  // namespace

std::vector<uint8_t> MakeTune(int number) {
  const Style style = StyleOf(number);
  const Mood mood = MoodOf(number);
  // For example, tempo 84 gives 60000000 / 84 = 714285 microseconds per beat, stored in three
  // big-endian bytes.
  const uint32_t microsPerBeat = uint32_t(60000000 / style.tempo);
  Track track;
  track.Event(0, {0xFF, 0x51, 0x03, uint8_t(microsPerBeat >> 16), uint8_t(microsPerBeat >> 8),
                  uint8_t(microsPerBeat)});
  track.Event(0, {0xC0, style.lead});
  track.Event(0, {0xC1, style.bass});
  uint32_t seed = 0x9E3779B9u * uint32_t(number + 1);
  const int third = style.minor ? 3 : 4;
  int pending = 0;  // ticks since the last event
  for (int bar = 0; bar < kBars; ++bar) {
    const int chord = style.root + (style.minor ? kMinorChords : kMajorChords)[bar % 4];
    const int tones[3] = {chord, chord + third, chord + 7};
    // The bass on channel 1 holds the chord root two octaves down for the whole bar and is
    // released after the bar's last note.
    track.Event(pending, {0x91, uint8_t(chord - 24), 70});
    pending = 0;
    const int notes = mood == Mood::Battle ? 8 : (mood == Mood::Death ? 2 : 4);
    // The notes split a 4-beat bar of 384 ticks: 8 notes of 48 ticks in battle, 2 of 192 for death
    // and 4 of 96 otherwise.
    const int length = 4 * kTicksPerBeat / notes;
    for (int n = 0; n < notes; ++n) {
      seed = seed * 1664525u + 1013904223u;
      // The note is a random tone of the triad, raised an octave when bits 20..21 of the seed are
      // zero, which happens for about one note in four.
      int note = tones[(seed >> 16) % 3] + ((seed >> 20) % 4 == 0 ? 12 : 0);
      if (mood == Mood::Death) note = chord + 12 - 2 * n - bar;  // falling
      track.Event(0, {0x90, uint8_t(note), 90});
      if (mood == Mood::Battle && n % 2 == 0) track.Event(0, {uint8_t(0x90 | kDrums), 36, 110});
      // Each note's length rides on its note-off delta, so the bar's time passes here, while the
      // drum release and the bass stop come at delta 0.
      track.Event(length, {0x80, uint8_t(note), 0});
      if (mood == Mood::Battle && n % 2 == 0) track.Event(0, {uint8_t(0x80 | kDrums), 36, 0});
    }
    track.Event(0, {0x81, uint8_t(chord - 24), 0});
  }
  track.Event(kTicksPerBeat, {0xFF, 0x2F, 0x00});
  return track.File();
}

bool WriteMusic(const std::string& dir) {
  const std::string folder = dir + "/music";
  std::error_code failed;
  std::filesystem::create_directories(folder, failed);
  if (failed) return false;
  for (int number = 0; number < audio::tunes::kCount; ++number) {
    if (!WriteFile(folder, std::string(audio::tunes::FileName(number)), MakeTune(number))) {
      return false;
    }
  }
  return true;
}

}  // namespace kv::demo
