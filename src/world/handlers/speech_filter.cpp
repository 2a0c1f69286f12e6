/*
 * Overwrites, in place, every case-insensitive occurrence of each listed word in narrow or UTF-16
 * text, handling both kinds of text through one template. The words are applied one after another
 * over the whole text. After a replaced match the scan resumes just past it, so a match never
 * overlaps one already replaced for the same word.
 */
#include "world/handlers/speech_filter.h"

#include <array>
#include <cstdint>

namespace kv::world::handlers {
namespace {

constexpr std::array<char16_t, 7> kSymbols = {u'!', u'@', u'#', u'$', u'%', u'&', u'*'};

constexpr uint32_t FoldCase(uint32_t unit) {
  return unit >= 'A' && unit <= 'Z' ? unit + ('a' - 'A') : unit;
}

template <class Char>
uint32_t Unit(Char c) {
  if constexpr (sizeof(Char) == 1)
    return uint8_t(c);
  else
    return uint32_t(c);
}

template <class Char>
bool MatchesAt(const std::basic_string<Char>& text, size_t at, const std::u16string& word) {
  for (size_t i = 0; i < word.size(); ++i) {
    if (FoldCase(Unit(text[at + i])) != FoldCase(word[i])) return false;
  }
  return true;
}

template <class Char>
void Obscure(std::basic_string<Char>& text, std::span<const std::u16string> words) {
  for (const std::u16string& word : words) {
    if (word.empty() || word.size() > text.size()) continue;
    for (size_t at = 0; at + word.size() <= text.size(); ++at) {
      if (!MatchesAt(text, at, word)) continue;
      for (size_t i = 0; i < word.size(); ++i) {
        // Example: 'a' is 97, and 97 % 7 = 6, so it becomes '*'.
        text[at + i] = Char(kSymbols[Unit(text[at + i]) % kSymbols.size()]);
      }
      at += word.size() - 1;
    }
  }
}

}  // namespace

void ObscureWords(std::string& text, std::span<const std::u16string> words) {
  Obscure(text, words);
}

void ObscureWords(std::u16string& text, std::span<const std::u16string> words) {
  Obscure(text, words);
}

}  // namespace kv::world::handlers
