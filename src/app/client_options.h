#pragma once
// The options screen's host: its description from the "options" language section, the
// settings in force, the confirmed choices applied and saved in "kv.cfg", and the
// obscenity filter's word list kept in "kvobscene.lst".
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/config.h"
#include "gumps/options_host.h"
#include "text/language_manager.h"
#include "text/word_lists.h"

namespace kv::app {

class ClientOptions final : public gumps::OptionsHost {
 public:
  // `applied` runs after the settings changed (sound and music follow them); null: none.
  ClientOptions(config::Config& config, text::LanguageManager* languages, text::WordLists& words,
                std::function<void()> applied)
      : config_(config), languages_(languages), words_(words), applied_(std::move(applied)) {}

  std::vector<std::string> OptionsTexts() const override;
  const config::Settings& CurrentSettings() const override { return config_.settings(); }
  // Only the options' own settings (and the filter password) are taken from `chosen`.
  void ApplyOptions(const config::Settings& chosen) override;
  std::vector<std::string> ProfanityWords() const override;
  void SaveProfanityWords(const std::vector<std::string>& words) override;

 private:
  config::Config& config_;
  text::LanguageManager* languages_;
  text::WordLists& words_;
  std::function<void()> applied_;
};

}  // namespace kv::app
