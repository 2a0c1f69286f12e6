#pragma once
// The line the player types speech into: its mode chosen by the first character, its
// limits in characters and pixels, the last line sent (recalled by Ctrl+Q).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv::text {

enum class SpeechMode : uint8_t { Normal = 0, Emote = 2, Command = 5, Whisper = 8, Yell = 9 };

inline constexpr size_t kEntryMaxChars = 128;
inline constexpr int kEntryMaxWidth = 599;

// What the speech font can draw, and how wide a text is in it.
class EntryMeasure {
 public:
  virtual ~EntryMeasure() = default;
  virtual bool CanDraw(char16_t c) const = 0;
  virtual int Width(std::u16string_view text) const = 0;
};

struct EnteredLine {
  std::u16string text;
  SpeechMode mode = SpeechMode::Normal;
};

class SpeechEntry {
 public:
  explicit SpeechEntry(const EntryMeasure& measure) : measure_(measure) {}

  // One typed character; Enter (CR or LF) on a non-empty line hands the line back and
  // empties the entry.
  std::optional<EnteredLine> Type(char16_t c);
  // The next character is dropped (a hot key has just run).
  void SwallowNextChar() { swallowNext_ = true; }
  // Ctrl+Q: the last line sent comes back with its mode.
  void RecallLastLine();
  // Appends as much of `text` as fits (pasting).
  void Append(std::u16string_view text);
  // "+" and "-" go to this counter while it is above 0.
  void SetCounter(int counter) { counter_ = counter; }
  int counter() const { return counter_; }

  const std::u16string& text() const { return text_; }
  SpeechMode mode() const { return mode_; }
  bool empty() const { return text_.empty(); }
  // Changes with every edit, so a drawer knows when to draw again.
  uint32_t revision() const { return revision_; }

 private:
  bool AppendChar(char16_t c);
  void Clear();

  const EntryMeasure& measure_;
  std::u16string text_;
  SpeechMode mode_ = SpeechMode::Normal;
  std::u16string lastText_;
  SpeechMode lastMode_ = SpeechMode::Normal;
  bool swallowNext_ = false;
  int counter_ = 0;
  uint32_t revision_ = 0;
};

// The label drawn in front of the typed text ("Emote: "), empty for normal speech.
std::string_view ModeLabel(SpeechMode mode);

}  // namespace kv::text
