#pragma once
// The settings the login sequence reads, taken from the configuration once, and the
// writer of what it stores back: the account and the login key byte.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.h"
#include "config/settings.h"

namespace kv::net::login {

struct LoginSettings {
  std::vector<config::LoginServerEntry> loginServers;        // the login file's primaries
  std::vector<config::LoginServerEntry> backupLoginServers;  // and backups
  bool standalone = false;  // the first login server is a numeric address
  bool autoLogIn = false;
  std::string acctID;
  std::string acctLastName;
  std::string acctPassword;  // decoded
  uint8_t nextLoginKey = 0;
  int defaultChar = 0;     // character slot 0..4
  std::string installDir;  // where the hardware profile is kept; ends in '/'
};

LoginSettings LoginSettingsFrom(const config::Config& config);

class LoginSettingsWriter {
 public:
  virtual ~LoginSettingsWriter() = default;
  // `AcctID`, `RememberAcctPW`, and `AcctPassword` (empty unless remembered).
  virtual void WriteAccount(std::string_view account, bool rememberPassword,
                            std::string_view password) = 0;
  // `NextLoginKey`.
  virtual void WriteLoginKey(uint8_t keyByte) = 0;
};

// Writes into the configuration's settings and its file.
class ConfigLoginWriter final : public LoginSettingsWriter {
 public:
  explicit ConfigLoginWriter(config::Config& config) : config_(config) {}
  void WriteAccount(std::string_view account, bool rememberPassword,
                    std::string_view password) override;
  void WriteLoginKey(uint8_t keyByte) override;

 private:
  config::Config& config_;
};

// Keeps nothing: for runs without an install to write to.
class NullLoginWriter final : public LoginSettingsWriter {
 public:
  void WriteAccount(std::string_view, bool, std::string_view) override {}
  void WriteLoginKey(uint8_t) override {}
};

}  // namespace kv::net::login
