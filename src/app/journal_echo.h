#pragma once
// The world's text events until the text subsystem exists: speech, labels, journal and
// system lines become system lines, so the player (and --echo-journal) still reads them.
// Overhead text is not drawn yet; nobody is ignored and no word is obscene.
#include "common/system_lines.h"
#include "world/events/text_events.h"

namespace kv::app {

class JournalEcho final : public world::TextEvents {
 public:
  explicit JournalEcho(SystemLineSink& lines) : lines_(lines) {}

  void ShowOverhead(const world::GameObject&, std::string_view, uint16_t, uint16_t) override {}
  void ShowSpeech(const world::GameObject& speaker, const world::SpeechLine& line,
                  bool secondFlag) override;
  void ShowLabel(const world::GameObject& speaker, const world::SpeechLine& line) override;
  void SystemLine(std::string_view text) override { lines_.PrintSystemMessage(text); }
  void JournalLine(std::string_view text, uint16_t, uint16_t) override {
    lines_.PrintSystemMessage(text);
  }
  bool IsIgnored(std::string_view) const override { return false; }
  std::span<const std::u16string> ObscenityWords() const override { return {}; }

 private:
  SystemLineSink& lines_;
};

}  // namespace kv::app
