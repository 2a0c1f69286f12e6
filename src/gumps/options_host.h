#pragma once
// What the options screen asks of the application: the screen's description, the
// settings in force, and taking and saving the player's choices.
#include <string>
#include <vector>

#include "config/settings.h"

namespace kv::gumps {

class OptionsHost {
 public:
  virtual ~OptionsHost() = default;
  // The "options" section's strings from number 1 on (Latin-1); empty without one.
  virtual std::vector<std::string> OptionsTexts() const = 0;
  virtual const config::Settings& CurrentSettings() const = 0;
  // The confirmed settings take effect and are saved in "kv.cfg".
  virtual void ApplyOptions(const config::Settings& chosen) = 0;
  // The obscenity filter's words (Latin-1), and their replacement, saved at once.
  virtual std::vector<std::string> ProfanityWords() const = 0;
  virtual void SaveProfanityWords(const std::vector<std::string>& words) = 0;
};

}  // namespace kv::gumps
