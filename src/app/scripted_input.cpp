/*
 * Groups a script's events into tracks by anchor, each sorted by time. A track's clock starts at
 * the elapsed time when its anchor is first seen to happen. Each Release first notes newly
 * happened anchors, then injects due events one at a time, always taking the earliest due event
 * across all tracks. Finished holds once every track has injected all its events.
 */
#include "app/scripted_input.h"

#include <algorithm>

namespace kv::app {

ScriptedInput::ScriptedInput(const InputScript& script) {
  // The start track gets `since` 0, so its events count from the main loop's start. The world
  // track has no `since` until the client is in the world.
  tracks_.emplace_back("", 0);
  tracks_.emplace_back(std::string(kAfterWorld));
  // Events anchored to "" or kAfterWorld land in the first two tracks. Any other anchor gets a new
  // track, in the order the script first names it.
  for (const ScriptedEvent& event : script.events) TrackFor(event.after).events.push_back(event);
  auto earlier = [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.atMs < b.atMs; };
  // A stable sort keeps the script's order among events with equal times.
  for (Track& track : tracks_) std::stable_sort(track.events.begin(), track.events.end(), earlier);
}

ScriptedInput::Track& ScriptedInput::TrackFor(const std::string& after) {
  auto it = std::find_if(tracks_.begin(), tracks_.end(),
                         [&](const Track& track) { return track.after == after; });
  if (it != tracks_.end()) return *it;
  return tracks_.emplace_back(after);
}

void ScriptedInput::Release(const ScriptMoment& moment, platform::HeadlessDisplay& display) {
  NoteAnchors(moment);
  while (Track* track = NextDue(moment.elapsedMs)) {
    // Each injection advances the track, and the due track is picked again afterwards, so events
    // from different tracks interleave in time order.
    display.Inject(track->events[track->next++].event);
  }
}

void ScriptedInput::NoteAnchors(const ScriptMoment& moment) {
  for (Track& track : tracks_) {
    // `since` is set only once, and finished tracks are skipped, so a later moment never moves an
    // anchor.
    if (track.since || track.next == track.events.size()) continue;
    if (Happened(track.after, moment)) track.since = moment.elapsedMs;
  }
}

bool ScriptedInput::Happened(const std::string& after, const ScriptMoment& moment) {
  // An anchor that begins with kAfterOpen or kAfterClose passes the rest of its text as the kind.
  // A function left unset counts as nothing having happened.
  if (after == kAfterWorld) return moment.inWorld;
  std::string_view anchor = after;
  for (auto [prefix, asked] : {std::pair{kAfterOpen, &moment.windowOpened},
                               std::pair{kAfterClose, &moment.windowClosed}}) {
    if (anchor.substr(0, prefix.size()) == prefix && *asked) {
      return (*asked)(anchor.substr(prefix.size()));
    }
  }
  return false;
}

ScriptedInput::Track* ScriptedInput::NextDue(uint64_t now) {
  Track* first = nullptr;
  uint64_t firstTime = 0;
  for (Track& track : tracks_) {
    if (!track.since || track.next == track.events.size()) continue;
    // For example, `since` 5000 and `atMs` 1200 make the event due at 6200. The sum is taken in 64
    // bits.
    uint64_t time = uint64_t(*track.since) + track.events[track.next].atMs;
    // Only a strictly earlier time replaces the choice, so on a tie the track that comes first in
    // `tracks_` wins.
    if (time > now || (first && time >= firstTime)) continue;
    first = &track;
    firstTime = time;
  }
  return first;
}

bool ScriptedInput::Finished() const {
  // A track whose anchor never happens keeps this false for good.
  return std::all_of(tracks_.begin(), tracks_.end(),
                     [](const Track& track) { return track.next == track.events.size(); });
}

}  // namespace kv::app
