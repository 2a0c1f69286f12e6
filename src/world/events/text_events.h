#pragma once
// What the world asks of the text subsystem: overhead text, speech and labels, and the
// journal's lines, with the user's ignore list and obscenity words.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "world/events/event_records.h"

namespace kv::world {

class GameObject;

class TextEvents {
 public:
  virtual ~TextEvents() = default;
  // Text over an object's head.
  virtual void ShowOverhead(const GameObject& object, std::string_view text, uint16_t hue,
                            uint16_t font) = 0;
  // Over the speaker's head; `secondFlag` is the overhead routine's second flag.
  virtual void ShowSpeech(const GameObject& speaker, const SpeechLine& line, bool secondFlag) = 0;
  // Types 6 and 7: the two label routines.
  virtual void ShowLabel(const GameObject& speaker, const SpeechLine& line) = 0;
  // A system line in the journal.
  virtual void SystemLine(std::string_view text) = 0;
  virtual void JournalLine(std::string_view text, uint16_t hue, uint16_t font) = 0;
  // Whether the user ignores speakers (and trade partners) of that name.
  virtual bool IsIgnored(std::string_view name) const = 0;
  // The words the obscenity filter hides.
  virtual std::span<const std::u16string> ObscenityWords() const = 0;
};

}  // namespace kv::world
