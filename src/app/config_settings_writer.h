#pragma once
// What the world handlers store back goes into the settings and the "kv.cfg" line of
// the same key, so the next start reads it.
#include "config/config.h"
#include "world/handlers/world_context.h"

namespace kv::app {

class ConfigSettingsWriter final : public world::handlers::SettingsWriter {
 public:
  explicit ConfigSettingsWriter(config::Config& config) : config_(config) {}
  void StoreLastTip(int tip) override;

 private:
  config::Config& config_;
};

}  // namespace kv::app
