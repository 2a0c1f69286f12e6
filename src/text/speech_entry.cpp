/*
 * Turns typed characters into an editable speech line and hands the finished line back on Enter.
 * Type checks its cases in a fixed order: a pending swallow, Enter, backspace, a mode prefix, the
 * +/- counter, and only then appends. AppendChar enforces the character, count and pixel limits
 * through the EntryMeasure. revision_ rises on each text or mode edit, and the line last sent is
 * kept for RecallLastLine.
 */
#include "text/speech_entry.h"

namespace kv::text {
namespace {

constexpr char16_t kBackspace = 8;

std::optional<SpeechMode> ModeChosenBy(char16_t c) {
  switch (c) {
    case u'!':
      return SpeechMode::Yell;
    case u':':
      return SpeechMode::Emote;
    case u';':
      return SpeechMode::Whisper;
    case u'\'':
      return SpeechMode::Normal;
    case u'.':
      return SpeechMode::Command;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<EnteredLine> SpeechEntry::Type(char16_t c) {
  if (swallowNext_) {
    swallowNext_ = false;
    return std::nullopt;
  }
  if (c == u'\r' || c == u'\n') {
    if (text_.empty()) return std::nullopt;
    EnteredLine line{text_, mode_};
    lastText_ = text_;
    lastMode_ = mode_;
    Clear();
    return line;
  }
  if (c == kBackspace) {
    if (!text_.empty()) text_.pop_back();
    // Deleting the last character also sets the mode back to normal.
    if (text_.empty()) mode_ = SpeechMode::Normal;
    ++revision_;
    return std::nullopt;
  }
  // A single prefix character followed by a space picks the mode and is removed: typing '!' then '
  // ' switches to Yell with an empty line.
  if (c == u' ' && text_.size() == 1) {
    if (auto mode = ModeChosenBy(text_[0])) {
      mode_ = *mode;
      text_.clear();
      ++revision_;
      return std::nullopt;
    }
  }
  if ((c == u'+' || c == u'-') && counter_ > 0) {
    // Counter steps leave the text alone, so revision_ does not change.
    counter_ += c == u'+' ? 1 : -1;
    return std::nullopt;
  }
  AppendChar(c);
  return std::nullopt;
}

bool SpeechEntry::AppendChar(char16_t c) {
  if (c < u' ' || !measure_.CanDraw(c) || text_.size() >= kEntryMaxChars) return false;
  text_.push_back(c);
  // The width is measured with the character in place, and the push is undone when the text would
  // exceed kEntryMaxWidth.
  if (measure_.Width(text_) > kEntryMaxWidth) {
    text_.pop_back();
    return false;
  }
  ++revision_;
  return true;
}

void SpeechEntry::Append(std::u16string_view text) {
  for (char16_t c : text) {
    // Stops at the first rejected character, so the rest of a paste is dropped even where later
    // characters would fit.
    if (!AppendChar(c)) break;
  }
}

void SpeechEntry::RecallLastLine() {
  text_ = lastText_;
  mode_ = lastMode_;
  ++revision_;
}

void SpeechEntry::Clear() {
  text_.clear();
  mode_ = SpeechMode::Normal;
  ++revision_;
}

std::string_view ModeLabel(SpeechMode mode) {
  switch (mode) {
    case SpeechMode::Emote:
      return "Emote: ";
    case SpeechMode::Whisper:
      return "Whisper: ";
    case SpeechMode::Yell:
      return "Yell: ";
    case SpeechMode::Command:
      return "Command: ";
    default:
      return {};
  }
}

}  // namespace kv::text
