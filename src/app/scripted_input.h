#pragma once
// Releases an input script's events into the headless display as their times come:
// those counted from the start by the main loop's clock, the others from the first
// moment their anchor happened (the client standing in the world, a kind of window
// opening), so a slow login or a slow server loses none of them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/input_script.h"
#include "platform/display.h"

namespace kv::app {

// What has happened so far, asked at every release.
struct ScriptMoment {
  uint32_t elapsedMs = 0;  // from the start of the main loop
  bool inWorld = false;    // the client stands in the world now
  // Whether a window of this kind has opened / closed since the start; unset: none has.
  std::function<bool(std::string_view kind)> windowOpened, windowClosed;
};

class ScriptedInput {
 public:
  explicit ScriptedInput(const InputScript& script);

  // Injects every event that is due, in time order; on a tie the earlier anchor's
  // (the start, then the world, then windows in the order the script names them).
  void Release(const ScriptMoment& moment, platform::HeadlessDisplay& display);
  void Release(uint32_t elapsedMs, bool inWorld, platform::HeadlessDisplay& display) {
    Release({elapsedMs, inWorld, {}, {}}, display);
  }
  bool Finished() const;

 private:
  // The events counting from one anchor, sorted by time.
  struct Track {
    explicit Track(std::string anchor, std::optional<uint32_t> from = {})
        : after(std::move(anchor)), since(from) {}
    std::string after;
    std::vector<ScriptedEvent> events;
    size_t next = 0;
    std::optional<uint32_t> since;  // when the anchor happened
  };

  Track& TrackFor(const std::string& after);
  void NoteAnchors(const ScriptMoment& moment);
  static bool Happened(const std::string& after, const ScriptMoment& moment);
  // The track whose next event is due first, nullptr when none is due.
  Track* NextDue(uint64_t now);

  std::vector<Track> tracks_;  // the start's first, the world's second
};

}  // namespace kv::app
