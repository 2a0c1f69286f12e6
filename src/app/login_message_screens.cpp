#include "app/login_message_screens.h"

#include "net/connection_lost.h"

namespace kv::app {

void LoginMessageScreens::ShowMessage(std::string_view text) {
  lines_.ShowMessage(text);
  if (gumps_) gumps_->ShowMessage(text);
}

void LoginMessageScreens::ShowConnectionLost() {
  if (gumps_ && gumps_->MessageShowing(net::kConnectionLostText)) return;
  lines_.ShowConnectionLost();
  if (gumps_) gumps_->ShowMessage(net::kConnectionLostText);
}

}  // namespace kv::app
