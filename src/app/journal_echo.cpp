/*
 * Turns speech and labels into system lines: speech gets its speaker's name and a colon in front
 * when it has one; labels keep only their text.
 */
#include "app/journal_echo.h"

#include <string>

namespace kv::app {

void JournalEcho::ShowSpeech(const world::GameObject&, const world::SpeechLine& line, bool) {
  if (line.name.empty()) {
    lines_.PrintSystemMessage(line.text);
  } else {
    lines_.PrintSystemMessage(line.name + ": " + line.text);
  }
}

void JournalEcho::ShowLabel(const world::GameObject&, const world::SpeechLine& line) {
  lines_.PrintSystemMessage(line.text);
}

}  // namespace kv::app
