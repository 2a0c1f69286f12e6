/*
 * Hosts the options screen. It reads the screen's texts from a language section, copies the chosen
 * settings into the configuration and saves them, and converts the obscenity word list between
 * UTF-16 and Latin-1. After the settings change, an optional callback runs.
 */
#include "app/client_options.h"

#include "config/option_tables.h"
#include "config/value_types.h"
#include "gumps/bitmap_text.h"
#include "text/language_sections.h"

namespace kv::app {
namespace {

// Each option table holds pointers to Settings members, so a single loop per value type copies
// every listed option.
void CopyOptions(const config::Settings& from, config::Settings& to) {
  for (const config::OnOffOption& o : config::OnOffOptions()) to.*o.field = from.*o.field;
  for (const config::ColourOption& o : config::ColourOptions()) to.*o.field = from.*o.field;
  for (const config::HueOption& o : config::HueOptions()) to.*o.field = from.*o.field;
  for (const config::NumberOption& o : config::NumberOptions()) to.*o.field = from.*o.field;
  for (const config::TextOption& o : config::TextOptions()) to.*o.field = from.*o.field;
}

}  // namespace

std::vector<std::string> ClientOptions::OptionsTexts() const {
  std::vector<std::string> texts;
  const text::LanguageSection* section =
      languages_ ? languages_->Section(text::kOptionsSection) : nullptr;
  if (!section) return texts;
  // Entry 0 is skipped, and the loop stops at the first missing string, so any entries after a gap
  // are dropped.
  for (int n = 1; n < section->stringCount(); ++n) {
    const std::optional<std::u16string_view> text = section->getStr(n);
    if (!text) break;
    texts.push_back(gumps::Latin1FromUtf16(*text));
  }
  return texts;
}

void ClientOptions::ApplyOptions(const config::Settings& chosen) {
  config::Settings& settings = config_.settings();
  CopyOptions(chosen, settings);
  // The password is written to the file encoded, and only when it differs from the one in force.
  if (chosen.filterPassword != settings.filterPassword) {
    settings.filterPassword = chosen.filterPassword;
    config_.WriteConfigValue("FilterPassword", config::EncodePassword(chosen.filterPassword));
  }
  config_.SaveOptions();
  if (applied_) applied_();
}

std::vector<std::string> ClientOptions::ProfanityWords() const {
  std::vector<std::string> words;
  for (const std::u16string& word : words_.obscene) words.push_back(gumps::Latin1FromUtf16(word));
  return words;
}

void ClientOptions::SaveProfanityWords(const std::vector<std::string>& words) {
  words_.obscene.clear();
  for (const std::string& word : words) {
    std::u16string wide;
    // Each byte becomes one UTF-16 unit, read as Latin-1; each word is then cut to the maximum
    // length, and the whole list is replaced before it is saved.
    for (char c : word) wide.push_back(char16_t(uint8_t(c)));
    words_.obscene.push_back(wide.substr(0, text::kMaxObsceneUnits));
  }
  words_.SaveWordLists(config_.installDir());
}

}  // namespace kv::app
