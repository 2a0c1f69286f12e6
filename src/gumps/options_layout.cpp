/*
 * Turns the "options" section's strings into tabs of controls. ParseOptionsLayout walks the
 * strings in steps: a "##" marker with "#TABn", the tab's name and its heading opens a tab and
 * uses four strings, and a label with its directive adds one control to the latest tab and uses
 * two. ParseDirective splits a directive into its kind word, the numbers before the first "%" and
 * the key after it. The walk stops at "#END", at the end of the strings or at the first step it
 * cannot read, and keeps everything read before that.
 */
#include "gumps/options_layout.h"

#include <array>
#include <charconv>
#include <optional>

namespace kv::gumps {
namespace {

// One directive taken apart: the key is everything after the first '%', and numbers are the words
// between the kind word and that '%'.
struct Directive {
  OptionControlKind kind;
  std::string key;
  std::vector<int> numbers;
};

// A directive with more than 16 numbers is rejected whole, which ends the parse.
constexpr size_t kMaxNumbers = 16;

// Only exact, case-sensitive matches with the seven words count; an empty or unknown word gives
// nothing.
std::optional<OptionControlKind> KindNamed(std::string_view word) {
  struct Name {
    std::string_view word;
    OptionControlKind kind;
  };
  static constexpr std::array<Name, 7> kNames = {{
      {"#CHECKBOX", OptionControlKind::CheckBox},
      {"#COLOR", OptionControlKind::Colour},
      {"#HUE", OptionControlKind::Hue},
      {"#RADIO", OptionControlKind::Radio},
      {"#UNIFONT", OptionControlKind::UniFont},
      {"#SLIDER", OptionControlKind::Slider},
      {"#DUMMY", OptionControlKind::Dummy},
  }};
  for (const Name& name : kNames) {
    if (name.word == word) return name.kind;
  }
  return std::nullopt;
}

// Whitespace-separated integers; nothing when a word is not one.
std::optional<std::vector<int>> Numbers(std::string_view text) {
  std::vector<int> numbers;
  size_t pos = 0;
  // Runs of spaces and tabs are skipped, and each word runs to the next space or tab: " 0  100"
  // gives [0, 100], and an empty text gives an empty list.
  while (pos < text.size()) {
    if (text[pos] == ' ' || text[pos] == '\t') {
      ++pos;
      continue;
    }
    size_t end = text.find_first_of(" \t", pos);
    if (end == std::string_view::npos) end = text.size();
    int value = 0;
    const char* first = text.data() + pos;
    const char* last = text.data() + end;
    auto [stop, error] = std::from_chars(first, last, value);
    // The whole word must be consumed, so "10x" fails; a value out of int range fails too. The
    // size check comes before the push, so a 17th number fails.
    if (error != std::errc() || stop != last || numbers.size() == kMaxNumbers) return std::nullopt;
    numbers.push_back(value);
    pos = end;
  }
  return numbers;
}

std::optional<Directive> ParseDirective(std::string_view text) {
  const size_t percent = text.find('%');
  if (percent == std::string_view::npos) return std::nullopt;
  const std::string_view head = text.substr(0, percent);
  // With no whitespace before '%', as in "#CHECKBOX%Key", wordEnd is npos: the whole head is the
  // word and there are no numbers.
  const size_t wordEnd = head.find_first_of(" \t");
  const std::optional<OptionControlKind> kind = KindNamed(head.substr(0, wordEnd));
  if (!kind) return std::nullopt;
  std::optional<std::vector<int>> numbers =
      Numbers(wordEnd == std::string_view::npos ? std::string_view{} : head.substr(wordEnd));
  if (!numbers) return std::nullopt;
  return Directive{*kind, std::string(text.substr(percent + 1)), std::move(*numbers)};
}

}  // namespace

OptionsLayout ParseOptionsLayout(std::span<const std::string> strings,
                                 const std::function<bool(std::string_view key)>& knownKey) {
  OptionsLayout layout;
  size_t i = 0;
  // True when strings i through i+n-1 all exist.
  auto more = [&](size_t n) { return i + n <= strings.size(); };
  while (more(1) && strings[i] != "#END") {
    if (strings[i] == "##") {
      const std::string_view tab = more(2) ? std::string_view(strings[i + 1]) : "";
      // Only the first digit after "#TAB" is taken, so "#TAB12" gives tab 1. A tab missing its
      // name or heading ends the parse.
      if (!more(4) || tab.size() < 5 || !tab.starts_with("#TAB") || tab[4] < '0' || tab[4] > '9') {
        break;
      }
      layout.tabs.push_back({tab[4] - '0', strings[i + 2], strings[i + 3], {}});
      i += 4;
      continue;
    }
    // A control before any tab, or a label with no directive after it, ends the parse.
    if (layout.tabs.empty() || !more(2)) break;
    std::optional<Directive> directive = ParseDirective(strings[i + 1]);
    if (!directive) break;
    const bool sliderComplete =
        directive->kind != OptionControlKind::Slider || directive->numbers.size() >= 2;
    // An incomplete slider or an unknown key is only skipped, and i still moves on by two. An
    // unreadable directive stops the whole walk instead.
    if (sliderComplete && knownKey(directive->key)) {
      layout.tabs.back().controls.push_back(
          {strings[i], directive->kind, std::move(directive->key), std::move(directive->numbers)});
    }
    i += 2;
  }
  return layout;
}

}  // namespace kv::gumps
