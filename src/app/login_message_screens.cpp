#include "app/login_message_screens.h"

#include "net/connection_lost.h"

namespace kv::app {

void LoginMessageScreens::ShowMessage(std::string_view text) {
  lines_.ShowMessage(text);
  if (gumps_) gumps_->ShowMessage(text);
}

// Once shown, "Connection lost" is not shown again, even after its box was closed, until
// something else has been shown (a new attempt's status or message).
void LoginMessageScreens::ShowConnectionLost() {
  if (lines_.connectionLostShowing()) return;
  lines_.ShowConnectionLost();
  if (gumps_) gumps_->ShowMessage(net::kConnectionLostText);
}

}  // namespace kv::app
