/*
 * Sends speech through the outlet while keeping the shared SpamMeter under the limit. Speak
 * transmits at once only when the meter is below the limit and nothing is waiting, so queued lines
 * keep their order. Otherwise it queues the line and reports an estimated wait. ReleaseQueue sends
 * from the front while the meter stays below the limit. Transmit picks the hue and font by type,
 * collapses blanks, builds a 0x03 or 0xAD message and charges the meter.
 */
#include "text/speech_sender.h"

#include <array>

#include "text/utf16.h"

namespace kv::text {
namespace {

constexpr int32_t kDefaultSpamLimit = 30;
// A whole entry line in UTF-16 with the header and the two "*".
constexpr size_t kSpeechMessageBytes = 512;

}  // namespace

int32_t EffectiveSpamLimit(int32_t spamLimit) {
  return spamLimit < 1 ? kDefaultSpamLimit : spamLimit;
}

std::u16string CollapseBlanks(std::u16string_view text) {
  if (text.size() < 2) return std::u16string(text);
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    // A blank is dropped only when the character kept just before it is a blank.
    if (c == u' ' && !out.empty() && out.back() == u' ') continue;
    out += c;
  }
  return out;
}

void SpeechSender::SendSpeech(std::u16string_view text, uint8_t type) { Speak(text, type, false); }

void SpeechSender::SendUnicodeSpeech(std::u16string_view text, uint8_t type) {
  Speak(text, type, true);
}

void SpeechSender::Speak(std::u16string_view text, uint8_t type, bool unicode) {
  Queued line{unicode, std::u16string(text), type};
  if (meter_.meter < limit_ && queue_.empty()) {
    Transmit(line);
    return;
  }
  // The wait counts what is queued already, not the new line.
  int64_t pending = meter_.meter;
  for (const Queued& q : queue_) pending += int64_t(q.text.size());
  // EffectiveSpamLimit keeps limit_ at 1 or more. The wait is whole seconds above the limit,
  // rounded down: a meter of 40 with nothing queued and a limit of 30 gives (40 - 30) / 30 = 0.
  const int64_t seconds = (pending - limit_) / limit_;
  queue_.push_back(std::move(line));
  outlet_.SystemMessage("[Spam detected, speech queued for " + std::to_string(seconds) +
                        " seconds]");
}

void SpeechSender::ReleaseQueue() {
  while (!queue_.empty() && meter_.meter < limit_) {
    Queued line = std::move(queue_.front());
    queue_.pop_front();
    Transmit(line);
  }
}

void SpeechSender::Transmit(const Queued& line) {
  const bool emote = line.type == net::kEmoteSpeechType;
  const uint16_t hue = emote ? style_.emoteHue : style_.speechHue;
  const uint16_t font = emote ? style_.emoteFont : style_.speechFont;
  const std::u16string text = CollapseBlanks(line.text);
  std::array<uint8_t, kSpeechMessageBytes> buffer{};
  if (line.unicode) {
    // The 0xAD builder wraps an emote itself.
    outlet_.Send(net::BuildUnicodeSpeech(buffer, line.type, hue, font, language_, text));
  } else {
    const std::string narrow = Latin1FromUtf16(text);
    outlet_.Send(
        net::BuildSpeech(buffer, line.type, hue, font, emote ? "*" + narrow + "*" : narrow));
  }
  // The meter is charged with the length as typed, before blanks were collapsed.
  meter_.meter += int32_t(line.text.size());
}

}  // namespace kv::text
