// The "options" language section as a translator (or a broken file) may have left it,
// one string a line: the description is read and the screen built from it, its tabs
// shown and its choices confirmed, without reading past anything.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/option_tables.h"
#include "gumps/gump_manager.h"
#include "gumps/options_gump.h"

namespace {

struct Host final : kv::gumps::OptionsHost {
  std::vector<std::string> OptionsTexts() const override { return texts; }
  const kv::config::Settings& CurrentSettings() const override { return settings; }
  void ApplyOptions(const kv::config::Settings& chosen) override { settings = chosen; }
  std::vector<std::string> ProfanityWords() const override { return {}; }
  void SaveProfanityWords(const std::vector<std::string>&) override {}
  std::vector<std::string> texts;
  kv::config::Settings settings;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Host host;
  std::string line;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      host.texts.push_back(line);
      line.clear();
    } else {
      line += char(data[i]);
    }
  }
  host.texts.push_back(line);
  const kv::gumps::OptionsLayout layout =
      kv::gumps::ParseOptionsLayout(host.texts, kv::config::IsOptionKey);
  for (const kv::gumps::OptionTab& tab : layout.tabs) {
    if (tab.number < 0 || tab.number > 9) std::abort();
  }
  // The screens' picture store outlives the inputs, as the application's does: each
  // screen takes a cleared picture from it, so no input sees what the last one drew.
  static kv::gumps::PictureStore pictures;
  kv::gumps::GumpContext context;
  context.options = &host;
  context.pictures = &pictures;
  kv::gumps::GumpManager manager(context);
  auto* gump = static_cast<kv::gumps::COptionsGump*>(kv::gumps::OpenOptionsGump(manager));
  if (!gump) std::abort();
  for (size_t t = 0; t <= layout.tabs.size(); ++t) gump->ShowTab(int(t));
  gump->Confirm();
  return 0;
}
