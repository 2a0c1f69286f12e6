#pragma once
// The player's speech: the entry line fed by typed characters, what Enter does with a
// line (a prompt's answer, a command, speech), the spam queue released every tick, and
// the line drawn along the bottom of the game area while the player is in the world.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/gump_session.h"
#include "app/tick_system.h"
#include "app/world_session.h"
#include "common/system_lines.h"
#include "config/settings.h"
#include "net/outbox.h"
#include "text/spam_meter.h"
#include "text/speech_entry.h"
#include "text/speech_sender.h"
#include "world/events/speech_input.h"

namespace kv::app {

class SpeechSession final : public world::SpeechInput,
                            private text::EntryMeasure,
                            private text::SpeechOutlet {
 public:
  struct Services {
    const config::Settings& settings;
    const net::Outbox& outbox;
    SystemLineSink& lines;
    WorldSession& world;
    GumpSession& gumps;
    text::SpamMeter& meter;
  };
  static constexpr uint16_t kCommandHue = 946;
  static constexpr int kSpeechFont = 3;

  explicit SpeechSession(Services services);

  // SpeechInput
  bool HasText() const override { return !entry_.empty(); }
  void TypeChar(char16_t c) override;
  void RecallLastLine() override { entry_.RecallLastLine(); }

  // Speaks a text in a mode as if typed and sent (macros).
  void Say(std::u16string_view text, text::SpeechMode mode);
  // Appends text to the entry line as far as it fits.
  void Paste(std::u16string_view text) { entry_.Append(text); }
  // The speech and emote hues of the character played.
  void SetHues(uint16_t speechHue, uint16_t emoteHue);
  // The language of the language texts, sent with Unicode speech.
  void SetLanguage(std::string_view code);

  // Tick entries: the queue after the meter's decay; the line after the gumps' update.
  void ReleaseQueue(TickContext& tick);
  void UpdateLine(TickContext& tick);

  text::SpeechEntry& entry() { return entry_; }
  text::SpeechSender& sender() { return sender_; }

 private:
  void Submit(const text::EnteredLine& line);
  void AnswerPrompt(std::u16string_view text);
  void RunCommand(std::u16string_view text);
  // EntryMeasure
  bool CanDraw(char16_t c) const override;
  int Width(std::u16string_view text) const override;
  // SpeechOutlet
  void Send(Bytes message) override { services_.outbox.Send(message); }
  void SystemMessage(std::string_view text) override { services_.lines.PrintSystemMessage(text); }

  Services services_;
  text::SpeechEntry entry_{static_cast<const text::EntryMeasure&>(*this)};
  text::SpeechSender sender_{services_.meter, static_cast<text::SpeechOutlet&>(*this)};
};

}  // namespace kv::app
