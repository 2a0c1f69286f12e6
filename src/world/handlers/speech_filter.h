#pragma once
// The obscenity filter: every occurrence of a listed word is overwritten character by
// character with one of seven symbols, chosen by the character's code modulo 7. Letters
// match without regard to case.
#include <span>
#include <string>

namespace kv::world::handlers {

void ObscureWords(std::string& text, std::span<const std::u16string> words);
void ObscureWords(std::u16string& text, std::span<const std::u16string> words);

}  // namespace kv::world::handlers
