/*
 * Copies the login-related settings out of the configuration once, and writes the account and the
 * next login key back to both the in-memory settings and the configuration file.
 */
#include "net/login/login_settings.h"

#include <string>

#include "config/value_types.h"

namespace kv::net::login {

// A snapshot: later changes to the configuration are not seen by the returned settings.
LoginSettings LoginSettingsFrom(const config::Config& config) {
  const config::Settings& s = config.settings();
  LoginSettings settings;
  settings.loginServers = s.loginServers;
  settings.backupLoginServers = s.backupLoginServers;
  settings.standalone = s.standalone();
  settings.autoLogIn = s.autoLogIn;
  settings.acctID = s.acctID;
  settings.acctLastName = s.acctLastName;
  settings.acctPassword = s.acctPassword;
  settings.nextLoginKey = s.nextLoginKey;
  settings.defaultChar = s.defaultChar;
  settings.installDir = config.installDir();
  return settings;
}

// The in-memory settings keep the password as given, while the file receives it through
// config::EncodePassword. When the password is not remembered, both are set empty.
void ConfigLoginWriter::WriteAccount(std::string_view account, bool rememberPassword,
                                     std::string_view password) {
  config::Settings& settings = config_.settings();
  settings.acctID = std::string(account);
  settings.rememberAcctPW = rememberPassword;
  settings.acctPassword = rememberPassword ? std::string(password) : std::string();
  config_.WriteConfigValue("AcctID", account);
  config_.WriteConfigValue("RememberAcctPW", rememberPassword ? "yes" : "no");
  config_.WriteConfigValue("AcctPassword",
                           rememberPassword ? config::EncodePassword(password) : std::string());
}

void ConfigLoginWriter::WriteLoginKey(uint8_t keyByte) {
  config_.settings().nextLoginKey = keyByte;
  // The byte is written as decimal text, so 37 becomes "37".
  config_.WriteConfigValue("NextLoginKey", std::to_string(keyByte));
}

}  // namespace kv::net::login
