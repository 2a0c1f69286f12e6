/*
 * Handles typed speech. A completed line answers a pending prompt, runs as a dot command, or is
 * sent as speech, in that order of precedence. Each tick the on-screen speech line is kept open,
 * placed and refreshed while in the world, and closed outside it. The sender's spam limit is read
 * from the settings again before each use, so a changed setting applies at once.
 */
#include "app/speech_session.h"

#include <array>

#include "gumps/bitmap_text.h"
#include "gumps/speech_line_gump.h"
#include "net/requests/gump_replies.h"
#include "text/dot_commands.h"
#include "text/utf16.h"

namespace kv::app {
namespace {

constexpr std::string_view kMapName = "Kelvane";
constexpr std::string_view kClientVersion = "1.25.35";
// A typed answer carries 1, while the empty answer PlaySession sends carries 0.
constexpr uint32_t kPromptAnswered = 1;
constexpr size_t kPromptAnswerBytes = 320;

// Speech lines that are already closing are passed over, so a new line can be added while an old
// one closes.
gumps::CSpeechLineGump* FindLine(const gumps::GumpManager& manager) {
  for (const auto& gump : manager.gumps()) {
    if (gump->IsSpeechLine() && !gump->closing()) {
      return static_cast<gumps::CSpeechLineGump*>(gump.get());
    }
  }
  return nullptr;
}

}  // namespace

SpeechSession::SpeechSession(Services services) : services_(services) {
  sender_.SetSpamLimit(services_.settings.spamLimit);
}

void SpeechSession::TypeChar(char16_t c) {
  // Type returns a line only once the entry is completed, and only then is it submitted.
  if (auto line = entry_.Type(c)) Submit(*line);
}

void SpeechSession::Submit(const text::EnteredLine& line) {
  // A pending prompt takes precedence over the mode, so even a command-mode line answers it.
  if (services_.world.context().state.prompt.pending) {
    AnswerPrompt(line.text);
  } else if (line.mode == text::SpeechMode::Command) {
    RunCommand(line.text);
  } else {
    Say(line.text, line.mode);
  }
}

void SpeechSession::Say(std::u16string_view text, text::SpeechMode mode) {
  sender_.SetSpamLimit(services_.settings.spamLimit);
  if (services_.settings.unicodeSpeech) {
    // The setting is read on every line, choosing between Unicode and plain speech messages.
    sender_.SendUnicodeSpeech(text, uint8_t(mode));
  } else {
    sender_.SendSpeech(text, uint8_t(mode));
  }
}

void SpeechSession::AnswerPrompt(std::u16string_view text) {
  auto& prompt = services_.world.context().state.prompt;
  std::array<uint8_t, kPromptAnswerBytes> buffer{};
  // The answer goes out as Latin-1 text in a 320-byte buffer, and the pending flag is cleared
  // after sending.
  Send(net::BuildPromptAnswer(buffer, prompt.serial, prompt.promptId, kPromptAnswered,
                              text::Latin1FromUtf16(text)));
  prompt.pending = false;
}

void SpeechSession::RunCommand(std::u16string_view text) {
  // `place` stays empty when there is no player, and the commands run without a position.
  text::DotCommandContext context{static_cast<text::SpeechOutlet&>(*this), std::nullopt, kMapName,
                                  kClientVersion};
  const world::WorldManager& world = services_.world.world();
  if (world.hasPlayer()) {
    const auto& player = world.player();
    context.place = text::PlayerPlace{player.x, player.y, player.z};
  }
  text::RunDotCommand(text::Latin1FromUtf16(text), context);
}

void SpeechSession::SetHues(uint16_t speechHue, uint16_t emoteHue) {
  text::SpeechStyle style = sender_.style();
  style.speechHue = speechHue;
  style.emoteHue = emoteHue;
  sender_.SetStyle(style);
}

void SpeechSession::SetLanguage(std::string_view code) {
  net::LanguageCode language{};
  // At most `size() - 1` bytes are copied, so the code always ends in at least one zero byte.
  // Longer codes are cut short.
  for (size_t i = 0; i < code.size() && i < language.size() - 1; ++i) {
    language[i] = uint8_t(code[i]);
  }
  sender_.SetLanguage(language);
}

void SpeechSession::ReleaseQueue(TickContext&) {
  sender_.SetSpamLimit(services_.settings.spamLimit);
  sender_.ReleaseQueue();
}

void SpeechSession::UpdateLine(TickContext&) {
  gumps::GumpManager& manager = services_.gumps.manager();
  gumps::CSpeechLineGump* line = FindLine(manager);
  // Outside the world an open line is closed and no new line is made.
  if (!services_.gumps.inWorld()) {
    if (line) line->Close();
    return;
  }
  if (!line) {
    line = manager.Add(
        std::make_unique<gumps::CSpeechLineGump>(manager.context(), sender_.style().speechFont));
  }
  // The line is placed again each tick, so it follows changes in screen size.
  line->Place(manager.screenWidth(), manager.screenHeight());
  const text::SpeechMode mode = entry_.mode();
  // Emotes use the style's emote hue, commands use kCommandHue, and every other mode uses the
  // speech hue.
  const uint16_t hue = mode == text::SpeechMode::Emote     ? sender_.style().emoteHue
                       : mode == text::SpeechMode::Command ? kCommandHue
                                                           : sender_.style().speechHue;
  // The fourth argument is true only when no gump holds the focus.
  line->Show(text::ModeLabel(mode), text::Latin1FromUtf16(entry_.text()), hue,
             manager.focus() == nullptr);
}

bool SpeechSession::CanDraw(char16_t c) const {
  // With Unicode speech any character from space upward is taken, including those past Latin-1.
  if (services_.settings.unicodeSpeech) return c >= u' ';
  // Without Unicode speech, characters above 0xFF cannot be sent and are refused.
  if (c > 0xFF) return false;
  const data::AsciiFonts& fonts = services_.gumps.fonts();
  // Without fonts (an install missing them) every Latin-1 character is taken.
  return !fonts.HasFont(sender_.style().speechFont) ||
         fonts.HasGlyph(sender_.style().speechFont, uint8_t(c));
}

int SpeechSession::Width(std::u16string_view text) const {
  // The width is measured on the Latin-1 form in the speech font, which is the text that gets
  // drawn.
  return gumps::TextWidth(services_.gumps.manager().context(), sender_.style().speechFont,
                          text::Latin1FromUtf16(text));
}

}  // namespace kv::app
