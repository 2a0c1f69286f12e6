/*
 * Keeps the last tip both in the live settings and in the LastTip line of kv.cfg.
 */
#include "app/config_settings_writer.h"

#include <string>

namespace kv::app {

void ConfigSettingsWriter::StoreLastTip(int tip) {
  config_.settings().lastTip = tip;
  config_.WriteConfigValue("LastTip", std::to_string(tip));
}

}  // namespace kv::app
