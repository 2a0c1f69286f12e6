// The configuration a recording keeps: never the password, and read back for a replay as
// the files themselves would have been read.
#include <gtest/gtest.h>

#include "app/recorded_config.h"

namespace kv::app {
namespace {

TEST(RecordedConfig, EveryPasswordLineLosesItsValueAndNothingElseChanges) {
  const std::string longLine = "AcctPassword=" + std::string(300, 'x');
  const struct {
    std::string text;
    std::string kept;
  } cases[] = {
      {"AcctID=e2e\r\nAcctPassword=r?r:}%\r\nautoLogIn=on",
       "AcctID=e2e\r\nAcctPassword=-\r\nautoLogIn=on"},
      {"acctpassword=secret\n", "AcctPassword=-\n"},           // keys in any case
      {"  AcctPassword\tsecret\n", "AcctPassword=-\n"},        // any key syntax the reader takes
      {longLine + "\nA=1\n", "AcctPassword=-\nA=1\n"},         // too long to be read, still dropped
      {"AcctPasswordHint=keep\n", "AcctPasswordHint=keep\n"},  // another key
      {"AcctPassword=a\nAcctPassword=b", "AcctPassword=-\nAcctPassword=-"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutPassword(c.text), c.kept) << c.text.substr(0, 40);
}

TEST(RecordedConfig, ARecordingsFilesSetTheConfigurationAsTheRealOnesWould) {
  config::Config config("/nonexistent/");
  ReadRecordedConfig(config, {{"kv.cfg", "AcctID=e2e\nAcctPassword=-\nLoginServer=main,1\n"},
                              {"login.cfg", "LoginServer=localhost,2593\n"}});
  EXPECT_EQ(config.settings().acctID, "e2e");
  EXPECT_FALSE(config.settings().acctPassword.empty());  // a login still starts by itself
  // LoginServer counts only in the login file, as when reading the install.
  ASSERT_EQ(config.settings().loginServers.size(), 1u);
  EXPECT_EQ(config.settings().loginServers[0].text, "localhost,2593");
}

}  // namespace
}  // namespace kv::app
