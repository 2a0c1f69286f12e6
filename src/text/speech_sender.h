#pragma once
// Speech leaving the client: blank runs collapsed, emotes wrapped in "*", sent as 0x03
// or 0xAD in the hue and font of its kind. The spam meter holds speech back: while it is
// full, or while anything is queued, lines wait in the queue, which each tick releases
// as far as the meter allows.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "net/requests/speech_requests.h"
#include "text/spam_meter.h"
#include "text/speech_outlet.h"

namespace kv::text {

// The hue and font of plain speech and of emotes.
struct SpeechStyle {
  uint16_t speechHue = 946;
  uint16_t speechFont = 3;
  uint16_t emoteHue = 946;
  uint16_t emoteFont = 3;
};

// A limit below 1 is taken as 30.
int32_t EffectiveSpamLimit(int32_t spamLimit);

// Each run of blanks becomes one blank; texts shorter than 2 are left as they are.
std::u16string CollapseBlanks(std::u16string_view text);

class SpeechSender {
 public:
  SpeechSender(SpamMeter& meter, SpeechOutlet& outlet) : meter_(meter), outlet_(outlet) {}

  void SetSpamLimit(int32_t spamLimit) { limit_ = EffectiveSpamLimit(spamLimit); }
  void SetStyle(const SpeechStyle& style) { style_ = style; }
  const SpeechStyle& style() const { return style_; }
  void SetLanguage(const net::LanguageCode& language) { language_ = language; }

  // `type` is the speech type (0 normal, 2 emote, 8 whisper, 9 yell).
  void SendSpeech(std::u16string_view text, uint8_t type);
  void SendUnicodeSpeech(std::u16string_view text, uint8_t type);
  // Once per tick: sends queued lines while the meter is below the limit.
  void ReleaseQueue();
  size_t queued() const { return queue_.size(); }

 private:
  struct Queued {
    bool unicode = false;
    std::u16string text;
    uint8_t type = 0;
  };
  void Speak(std::u16string_view text, uint8_t type, bool unicode);
  void Transmit(const Queued& line);

  SpamMeter& meter_;
  SpeechOutlet& outlet_;
  int32_t limit_ = 30;
  SpeechStyle style_;
  net::LanguageCode language_{};
  std::deque<Queued> queue_;
};

}  // namespace kv::text
