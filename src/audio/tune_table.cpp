/*
 * Maps each tune number to the base name of its MIDI file; Music joins that name to the music
 * folder.
 */
#include "audio/tune_table.h"

namespace kv::audio::tunes {
namespace {

// The table is indexed by tune number: entries 0..8 are the peace choices, 38..40 the war choices,
// 42 the death tune, and 8 also the start-up tune.
constexpr std::string_view kFiles[kCount] = {
    "meadow.mid",     "harbour.mid",   "lantern.mid",   "willow.mid",    "hearth.mid",
    "millrace.mid",   "shepherd.mid",  "evensong.mid",  "homeward.mid",  "market.mid",
    "tavern.mid",     "chapel.mid",    "guildhall.mid", "smithy.mid",    "bazaar.mid",
    "lighthouse.mid", "orchard.mid",   "caravan.mid",   "snowfield.mid", "desert.mid",
    "marsh.mid",      "highlands.mid", "forest.mid",    "riverbank.mid", "crypt.mid",
    "cavern.mid",     "mineshaft.mid", "sewers.mid",    "catacombs.mid", "lair.mid",
    "ruins.mid",      "tower.mid",     "shrine.mid",    "voyage.mid",    "storm.mid",
    "citadel.mid",    "festival.mid",  "lament.mid",    "skirmish.mid",  "onslaught.mid",
    "warband.mid",    "victory.mid",   "requiem.mid",   "twilight.mid",  "dawn.mid",
    "nocturne.mid",   "sanctum.mid",   "farewell.mid",  "credits.mid",
};

}  // namespace

std::string_view FileName(int number) {
  // Numbers outside 0..48 give an empty name, and nothing is indexed.
  if (number < 0 || number >= kCount) return {};
  return kFiles[number];
}

}  // namespace kv::audio::tunes
