/*
 * Parses a text script of timed window events and loads it from a file. Each line holds a time,
 * optionally anchored to entering the world or to a window opening or closing, then one event word
 * and its arguments. LineParser expands the event into the platform events a real window would
 * send, such as modifier presses around a key, or key and text events for each typed character.
 * Any bad line stops the parse with an error that names the line, and no events are kept.
 */
#include "app/input_script.h"

#include <charconv>

#include "app/typed_keys.h"
#include "platform/files.h"

namespace kv::app {

namespace {

using platform::Event;
using platform::EventType;
using platform::MouseButton;

// A time word starting with this counts its milliseconds from entering the world.
constexpr std::string_view kWorldPrefix = "world+";
// The longest window kind accepted in an open: or close: anchor.
constexpr size_t kMaxKindLength = 64;
constexpr int kMaxCoordinate = 32767;
// Key codes run from 1 up to this value; zero is refused as well.
constexpr uint32_t kMaxKeyCode = 0xFF;

struct Modifier {
  std::string_view word;
  uint16_t bit;
  uint32_t key;  // the modifier's own virtual-key code
};
constexpr Modifier kModifiers[] = {
    {"ctrl", platform::kModCtrl, 0x11},
    {"alt", platform::kModAlt, 0x12},
    {"shift", platform::kModShift, 0x10},
};

// The words of one line; a word starting with '#' ends them.
class LineWords {
 public:
  explicit LineWords(std::string_view line) : rest_(line) {}

  // Skips blanks, returns the next run of non-blanks and leaves rest_ just after it. At the line's
  // end, or at a word starting with '#', it empties rest_, so every later call also returns empty.
  std::string_view Next() {
    size_t start = rest_.find_first_not_of(" \t\r");
    if (start == std::string_view::npos || rest_[start] == '#') {
      rest_ = {};
      return {};
    }
    rest_.remove_prefix(start);
    std::string_view word = rest_.substr(0, rest_.find_first_of(" \t\r"));
    rest_.remove_prefix(word.size());
    return word;
  }
  // The rest of the line after the one blank that follows the last word taken.
  std::string_view Rest() {
    // Drops only one blank, so any further spaces belong to the text; a trailing CR from a CRLF
    // file is removed.
    if (!rest_.empty()) rest_.remove_prefix(1);
    if (!rest_.empty() && rest_.back() == '\r') rest_.remove_suffix(1);
    return rest_;
  }

 private:
  std::string_view rest_;
};

template <typename T>
std::optional<T> ParseInteger(std::string_view word, int base = 10) {
  // Takes the whole word or nothing: an empty word, trailing characters or overflow give nullopt.
  T value{};
  const char* end = word.data() + word.size();
  auto [used, error] = std::from_chars(word.data(), end, value, base);
  if (word.empty() || error != std::errc() || used != end) return std::nullopt;
  return value;
}

bool IsKindCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// "open:<kind>+" or "close:<kind>+": the window anchor, taken off the front of `word`.
bool ParseWindowAnchor(std::string_view& word, ScriptedEvent& at) {
  size_t colon = word.find(':');
  size_t plus = word.find('+');
  // The kind between colon and plus must be 1 to 64 characters long. With the colon at 4, the plus
  // must fall between 6 and 69.
  if (plus == std::string_view::npos || plus < colon + 2 || plus > colon + 1 + kMaxKindLength) {
    return false;
  }
  for (char c : word.substr(colon + 1, plus - colon - 1)) {
    if (!IsKindCharacter(c)) return false;
  }
  // The anchor keeps everything before the plus, such as "open:status" from "open:status+250", and
  // leaves "250" to be read as the time.
  at.after = std::string(word.substr(0, plus));
  word.remove_prefix(plus + 1);
  return true;
}

bool StartsWith(std::string_view word, std::string_view prefix) {
  return word.substr(0, prefix.size()) == prefix;
}

bool ParseTime(std::string_view word, ScriptedEvent& at) {
  // A word with no known prefix leaves at.after as it was and is read as plain milliseconds.
  if (StartsWith(word, kWorldPrefix)) {
    at.after = std::string(kAfterWorld);
    word.remove_prefix(kWorldPrefix.size());
  } else if (StartsWith(word, kAfterOpen) || StartsWith(word, kAfterClose)) {
    if (!ParseWindowAnchor(word, at)) return false;
  }
  if (word.empty() || word.front() == '-' || word.front() == '+') return false;
  auto ms = ParseInteger<uint32_t>(word);
  if (!ms) return false;
  at.atMs = *ms;
  return true;
}

std::optional<uint32_t> ParseKeyCode(std::string_view word) {
  std::optional<uint32_t> code;
  // Hex needs at least one digit after 0x, and decimal takes no sign. Either way the value must be
  // 1 to 0xFF, so 0x41 and 65 give the same key.
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    code = ParseInteger<uint32_t>(word.substr(2), 16);
  } else if (!word.empty() && word.front() != '-' && word.front() != '+') {
    code = ParseInteger<uint32_t>(word);
  }
  if (!code || *code == 0 || *code > kMaxKeyCode) return std::nullopt;
  return code;
}

std::optional<int> ParseCoordinate(std::string_view word) {
  // A leading '-' is allowed, giving coordinates down to -32767, but a '+' is not.
  if (!word.empty() && word.front() == '+') return std::nullopt;
  auto value = ParseInteger<int>(word);
  if (!value || *value < -kMaxCoordinate || *value > kMaxCoordinate) return std::nullopt;
  return value;
}

Event KeyEvent(EventType type, uint32_t key, uint16_t mods) {
  Event event;
  event.type = type;
  event.key = key;
  event.mods = mods;
  return event;
}

Event PointerEvent(EventType type, MouseButton button, int x, int y, int clicks) {
  Event event;
  event.type = type;
  event.button = button;
  event.x = x;
  event.y = y;
  event.clicks = clicks;
  return event;
}

// Parsing one line: events go to `out`, a reason comes back for a line that is not right.
class LineParser {
 public:
  LineParser(std::string_view line, std::vector<Event>& out) : words_(line), out_(out) {}

  // Empty when the line was read (or held no event); `at` gets the line's time.
  std::string Parse(ScriptedEvent& at) {
    // An empty or comment-only line has no time word, so it counts as read and gives no events.
    std::string_view time = words_.Next();
    if (time.empty()) return {};
    if (!ParseTime(time, at)) return "bad time '" + std::string(time) + "'";
    std::string_view kind = words_.Next();
    std::string why = ParseEvent(kind);
    // The text event takes the rest of the line, so only the other events are checked for extra
    // words.
    if (why.empty() && kind != "text" && !words_.Next().empty()) why = "too many words";
    return why;
  }

 private:
  std::string ParseEvent(std::string_view kind) {
    if (kind == "key") return Key();
    if (kind == "text") return Text(words_.Rest());
    if (kind == "move") return Pointer(EventType::MouseMove, MouseButton::None, 0);
    if (kind == "down" || kind == "up" || kind == "click") return Button(kind);
    if (kind == "dclick") return DoubleClick();
    if (kind == "quit") return Quit();
    if (kind.empty()) return "no event";
    return "unknown event '" + std::string(kind) + "'";
  }

  std::string Key() {
    auto key = ParseKeyCode(words_.Next());
    if (!key) return "bad key code";
    // At most three modifiers can be held, because each of the three may be named only once.
    const Modifier* held[3] = {};
    size_t count = 0;
    uint16_t mods = 0;
    for (std::string_view word = words_.Next(); !word.empty(); word = words_.Next()) {
      const Modifier* modifier = FindModifier(word);
      if (!modifier || (mods & modifier->bit)) return "bad modifier '" + std::string(word) + "'";
      mods |= modifier->bit;
      held[count++] = modifier;
      // Each modifier's press carries the bits held so far, its own included, as real presses in
      // order would.
      out_.push_back(KeyEvent(EventType::KeyDown, modifier->key, mods));
    }
    out_.push_back(KeyEvent(EventType::KeyDown, *key, mods));
    out_.push_back(KeyEvent(EventType::KeyUp, *key, mods));
    // Modifiers are released in reverse order, each release carrying the bits still held after it.
    // "key 0x41 ctrl shift" gives ctrl down, shift down, the key's down and up with both bits,
    // shift up, then ctrl up.
    while (count > 0) {
      const Modifier* modifier = held[--count];
      mods &= uint16_t(~modifier->bit);
      out_.push_back(KeyEvent(EventType::KeyUp, modifier->key, mods));
    }
    return {};
  }

  static const Modifier* FindModifier(std::string_view word) {
    for (const Modifier& modifier : kModifiers) {
      if (modifier.word == word) return &modifier;
    }
    return nullptr;
  }

  std::string Text(std::string_view text);
  void Type(std::optional<TypedKey> key, std::string_view character);

  std::string Button(std::string_view kind) {
    std::string_view name = words_.Next();
    // Only left and right can be scripted; a missing button name is reported as bad too.
    MouseButton button = name == "left"    ? MouseButton::Left
                         : name == "right" ? MouseButton::Right
                                           : MouseButton::None;
    if (button == MouseButton::None) return "bad button '" + std::string(name) + "'";
    if (kind == "down") return Pointer(EventType::MouseDown, button, 1);
    if (kind == "up") return Pointer(EventType::MouseUp, button, 1);
    // A click is a press at the given point followed by a release at the same point, each counting
    // one click.
    std::string why = Pointer(EventType::MouseDown, button, 1);
    if (why.empty()) out_.push_back(PointerEvent(EventType::MouseUp, button, x_, y_, 1));
    return why;
  }

  std::string DoubleClick() {
    std::string why = Pointer(EventType::MouseDown, MouseButton::Left, 1);
    if (!why.empty()) return why;
    // As a window reports it: the second press and its release count two clicks.
    out_.push_back(PointerEvent(EventType::MouseUp, MouseButton::Left, x_, y_, 1));
    // The second press carries a click count of 2, which is what PointerInput::Down treats as a
    // double click.
    out_.push_back(PointerEvent(EventType::MouseDown, MouseButton::Left, x_, y_, 2));
    out_.push_back(PointerEvent(EventType::MouseUp, MouseButton::Left, x_, y_, 2));
    return {};
  }

  std::string Quit() {
    Event event;
    event.type = EventType::Quit;
    out_.push_back(event);
    return {};
  }

  std::string Pointer(EventType type, MouseButton button, int clicks) {
    auto x = ParseCoordinate(words_.Next());
    auto y = ParseCoordinate(words_.Next());
    if (!x || !y) return "bad coordinates";
    // The last point is kept so that a click's release and a double click's later events repeat
    // it.
    x_ = *x;
    y_ = *y;
    out_.push_back(PointerEvent(type, button, x_, y_, clicks));
    return {};
  }

  LineWords words_;
  std::vector<Event>& out_;
  int x_ = 0, y_ = 0;
};

size_t Utf8SequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 lead only overlong two-byte forms, and 0xF5 and up lie beyond the code point
  // range, so they give 0 like a stray continuation byte.
  if (lead >= 0xC2 && lead < 0xE0) return 2;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xF0 && lead < 0xF5) return 4;
  return 0;
}

// The length of the UTF-8 sequence that starts `text` and its code point; 0 when broken.
size_t DecodeUtf8(std::string_view text, uint32_t* code) {
  // Callers pass only non-empty text, because Text's loop stops when it is empty.
  auto lead = uint8_t(text[0]);
  size_t length = Utf8SequenceLength(lead);
  if (length == 0 || length > text.size()) return 0;
  *code = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    auto next = uint8_t(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    *code = (*code << 6) | (next & 0x3F);
  }
  // The smallest code point each length may carry. A smaller value is an overlong form and is
  // refused, so E0 80 80, which decodes to 0, gives 0.
  constexpr uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  bool surrogate = *code >= 0xD800 && *code <= 0xDFFF;
  if (*code < kShortest[length] || *code > 0x10FFFF || surrogate) return 0;
  return length;
}

// Typing as a window reports it: a character with a key of its own is that key pressed
// (with Shift where the character needs it) around the character's text event; others come
// as text alone. Control characters come from a window only as keys, so a script cannot
// type them.
std::string LineParser::Text(std::string_view text) {
  if (text.empty()) return "no text";
  while (!text.empty()) {
    uint32_t code = 0;
    size_t length = DecodeUtf8(text, &code);
    if (length == 0) return "text is not UTF-8";
    // Tab and a stray CR are refused here too, like any other control character.
    if (code < 0x20 || code == 0x7F) return "control character in text";
    Type(KeyForCharacter(code), text.substr(0, length));
    text.remove_prefix(length);
  }
  return {};
}

void LineParser::Type(std::optional<TypedKey> key, std::string_view character) {
  constexpr uint32_t kShiftKey = 0x10;
  // The Shift press and the key events carry the Shift bit; the final Shift release carries none.
  uint16_t mods = key && key->shift ? platform::kModShift : 0;
  if (mods) out_.push_back(KeyEvent(EventType::KeyDown, kShiftKey, mods));
  if (key) out_.push_back(KeyEvent(EventType::KeyDown, key->key, mods));
  Event event;
  event.type = EventType::Text;
  event.text = std::string(character);
  out_.push_back(std::move(event));
  if (key) out_.push_back(KeyEvent(EventType::KeyUp, key->key, mods));
  if (mods) out_.push_back(KeyEvent(EventType::KeyUp, kShiftKey, 0));
}

}  // namespace

InputScript ParseInputScript(std::string_view text) {
  InputScript script;
  int number = 0;
  while (!text.empty()) {
    ++number;
    // A last line without a newline is still read, and a final newline adds no empty line after
    // it.
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ScriptedEvent at;
    std::vector<Event> events;
    // Each line parses into a vector of its own, so a bad line's partial events never reach the
    // script.
    std::string why = LineParser(line, events).Parse(at);
    if (!why.empty()) {
      script.error = "line " + std::to_string(number) + ": " + why + ": " + std::string(line);
      // On error the whole script is emptied, so the caller gets either all the events or none.
      script.events.clear();
      return script;
    }
    // Every event from one line shares that line's time and anchor, and line order is kept with no
    // sorting by time.
    for (Event& event : events) script.events.push_back({at.atMs, at.after, std::move(event)});
  }
  return script;
}

std::optional<InputScript> LoadInputScript(const std::string& path, std::string* error) {
  // *error is written only when the file can't be read or a line is bad, and nullopt is returned
  // in both cases.
  auto bytes = platform::ReadWholeFile(path);
  if (!bytes) {
    *error = "cannot read the input script '" + path + "'";
    return std::nullopt;
  }
  InputScript script = ParseInputScript(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!script.error.empty()) {
    *error = "input script '" + path + "', " + script.error;
    return std::nullopt;
  }
  return script;
}

}  // namespace kv::app
