/*
 * Drives the login sequence as a state machine over loginState_ and dial_. User actions and
 * automatic login start a connect; ConnectStatus results and OnConnectEnded callbacks then decide
 * the next step. Each request is built into the shared messageBuffer_ and sent over the attached
 * connection, which must be attached before any method that dials or sends. The account, password
 * and key byte of the login in progress are kept, so a reconnect can resend the account login.
 * Settings changes are mirrored to the writer.
 */
#include "net/login/login_controller.h"

#include <string>
#include <utility>

#include "common/log.h"
#include "net/login/login_texts.h"
#include "platform/files.h"

namespace kv::net::login {

LoginController::LoginController(LoginDependencies d)
    : settings_(std::move(d.settings)),
      writer_(d.writer),
      state_(d.state),
      network_(d.network),
      clock_(d.clock),
      random_(d.random),
      screens_(d.screens),
      events_(d.events),
      systemInfo_(std::move(d.systemInfo)),
      loginServers_(settings_.loginServers, settings_.backupLoginServers, settings_.standalone),
      profileStore_(platform::JoinPath(settings_.installDir, kHardwareProfileFileName)) {
  // With standalone set, the first configured login server's address is recorded; front() requires
  // that list to be non-empty then.
  state_.standalone = settings_.standalone ? settings_.loginServers.front().address : 0;
  account_ = settings_.acctID;
  password_ = settings_.acctPassword;
  loginKeyByte_ = settings_.nextLoginKey;
}

LoginController::~LoginController() {
  if (!registeredWith_) return;
  // Clears every login id, even one whose handler was since replaced by someone else's.
  for (uint8_t id : kLoginMessageIds) registeredWith_->Unregister(id);
}

bool LoginController::Start() {
  if (!settings_.autoLogIn || settings_.acctID.empty() || settings_.acctPassword.empty()) {
    return false;
  }
  return LogIn(settings_.acctID, settings_.acctPassword);
}

void LoginController::Update() {
  // Polled from the shared state's flag; switching to InWorld makes this fire only once.
  if (state_.worldEntered && loginState_ != LoginState::InWorld) OnWorldEntered();
}

bool LoginController::LogIn(std::string_view account, std::string_view password) {
  // Kept for the account login, which may follow in a later poll.
  account_ = std::string(account);
  password_ = std::string(password);
  screens_.ShowStatus(texts::kConnecting);
  const ConnectStatus status = ConnectToLoginServer();
  FollowLoginConnect(status);
  // Connecting also counts as success: the poll finishes it through OnConnectEnded.
  return status != ConnectStatus::Failed;
}

void LoginController::FollowLoginConnect(ConnectStatus status) {
  // Connecting needs nothing yet; OnConnectEnded calls back here when the attempt ends.
  if (status == ConnectStatus::Connected) {
    SendAccountLogin(account_, password_, loginKeyByte_);
  } else if (status == ConnectStatus::Failed) {
    screens_.CloseStatus();
    screens_.ShowMessage(texts::kCouldNotConnect);
  }
}

void LoginController::WriteAccountSettings(bool rememberPassword) {
  settings_.acctID = account_;
  // Without the check box the settings copy loses the password, yet the writer still receives it
  // together with the flag.
  settings_.acctPassword = rememberPassword ? password_ : std::string();
  writer_.WriteAccount(account_, rememberPassword, password_);
}

void LoginController::ChooseServer(size_t entry) {
  SelectServer(entry);
  screens_.ShowStatus(texts::kConnecting);
}

ConnectStatus LoginController::ConnectToLoginServer() {
  // Stays set on success; it is cleared when no server is configured or when every server of the
  // round fails.
  state_.reconnectWanted = true;
  if (connection_->connected()) return ConnectStatus::Connected;
  // Reseeded on every fresh connect, so the round's choices depend on when it starts.
  random_.Seed(clock_.TickCount());
  if (loginServers_.empty()) {
    state_.noServerConfigured = true;
    state_.reconnectWanted = false;
    return ConnectStatus::Failed;
  }
  loginState_ = LoginState::ConnectingToLoginServer;
  loginServers_.BeginRound(random_);
  return DialLoginServer();
}

ConnectStatus LoginController::DialLoginServer() {
  dial_ = Dial::None;
  // A pending connect stops the loop and resumes through OnConnectEnded, which calls back here on
  // failure; an immediate failure just moves on to the next server.
  while (const std::optional<ServerEndpoint> server =
             loginServers_.NextInRound(random_, network_)) {
    const ConnectStatus status = connection_->Connect(server->address, server->port);
    if (status == ConnectStatus::Connecting) {
      dial_ = Dial::LoginServer;
      return status;
    }
    if (status == ConnectStatus::Connected) {
      loginServers_.Answered(random_);
      // A fresh login-server connection has had no game login sent on it.
      gameLoginSent_ = false;
      return status;
    }
  }
  // Every server of the round failed: no reconnect is wanted and the controller goes idle.
  state_.reconnectWanted = false;
  loginState_ = LoginState::Idle;
  return ConnectStatus::Failed;
}

void LoginController::OnConnectEnded(bool connected) {
  // exchange clears dial_ first, so a nested dial can set a new purpose without this call
  // overwriting it.
  switch (std::exchange(dial_, Dial::None)) {
    case Dial::LoginServer:
      if (connected) {
        loginServers_.Answered(random_);
        gameLoginSent_ = false;
      }
      // On failure the next server of the round is dialled; if all fail at once,
      // FollowLoginConnect shows the could-not-connect message.
      FollowLoginConnect(connected ? ConnectStatus::Connected : DialLoginServer());
      break;
    case Dial::Reconnect:
      if (connected) {
        log::Write(log::Category::Net, "reconnected to the login server");
        gameLoginSent_ = false;
        // The reconnect restarts from the account login, with the credentials and key byte of the
        // interrupted login.
        SendAccountLogin(account_, password_, loginKeyByte_);
      }
      break;
    case Dial::GameServer:
      if (connected) {
        SendGameLogin();
      } else {
        // A failed attempt goes straight to the next one at the relay's game server.
        DialGameServer();
      }
      break;
    case Dial::None:
      break;
  }
}

void LoginController::SendAccountLogin(std::string_view account, std::string_view password,
                                       uint8_t keyByte) {
  // Kept so the Reconnect dial can resend this same login.
  account_ = std::string(account);
  password_ = std::string(password);
  loginKeyByte_ = keyByte;
  screens_.ShowStatus(texts::kVerifyingAccount);
  Send(BuildAccountLogin(messageBuffer_, account, password, keyByte));
  loginState_ = LoginState::VerifyingAccount;
}

void LoginController::SelectServer(size_t entry) {
  // An index outside the received list is ignored: nothing is sent and the state stays.
  if (entry >= servers_.size()) return;
  const ServerListEntry& server = servers_[entry];
  // An unnamed entry shows a fixed text in the title.
  selectedServerName_ = server.name.value_or(std::string(texts::kUnknownServer));
  Send(BuildSelectServer(messageBuffer_, server.index));
  loginState_ = LoginState::WaitingForRelay;
}

void LoginController::PlayCharacter(std::string_view name, std::string_view password,
                                    uint32_t slot) {
  screens_.ShowStatus(texts::kEnteringWorld);
  playedCharacterName_ = std::string(name);
  // Stored as int so that CreateCharacter's -1 can mark a new character.
  playedSlot_ = int(slot);
  Send(BuildPlayCharacter(messageBuffer_, name, password, slot, localAddress()));
  loginState_ = LoginState::EnteringWorld;
}

void LoginController::CreateCharacter(CharacterCreation character) {
  // The local address is filled in here, overriding whatever the caller set.
  character.localAddress = localAddress();
  screens_.ShowStatus(texts::kCreatingCharacter);
  playedSlot_ = -1;
  Send(BuildCreateCharacter(messageBuffer_, character));
  loginState_ = LoginState::EnteringWorld;
}

void LoginController::DeleteCharacter(std::string_view password, uint32_t slot) {
  screens_.ShowStatus(texts::kDeletingCharacter);
  Send(BuildDeleteCharacter(messageBuffer_, password, slot, localAddress()));
  loginState_ = LoginState::Deleting;
}

void LoginController::ChangePassword(std::string_view oldPassword, std::string_view newPassword,
                                     uint32_t slot) {
  screens_.ShowStatus(texts::kChangingPassword);
  Send(BuildChangePassword(messageBuffer_, oldPassword, newPassword, slot, localAddress()));
}

void LoginController::OnWorldEntered() {
  loginState_ = LoginState::InWorld;
  screens_.CloseAll();
}

void LoginController::ShowConnectionLost() { screens_.ShowConnectionLost(); }

void LoginController::Reconnect() {
  // Only the current primary is tried, not a round; with none available nothing happens and dial_
  // is left as it was.
  const std::optional<ServerEndpoint> server = loginServers_.CurrentPrimary(network_);
  if (!server) return;
  dial_ = Dial::Reconnect;
  const ConnectStatus status = connection_->Connect(server->address, server->port);
  // A connect that ends at once goes through OnConnectEnded, just like one the poll finishes.
  if (status != ConnectStatus::Connecting) OnConnectEnded(status == ConnectStatus::Connected);
}

void LoginController::Redraw() { events_.Redraw(); }

void LoginController::Send(Bytes message) { connection_->SendServerMessage(message); }

void LoginController::SetTitle(std::optional<std::string_view> status) {
  events_.SetTitleStatus(status);
}

std::string LoginController::AccountTitle() const {
  std::string title = account_ + " " + settings_.acctLastName;
  // The server name joins the title only once the game login was sent.
  if (gameLoginSent_) title += " (" + selectedServerName_ + ")";
  return title;
}

void LoginController::StoreLoginKeyByte(uint8_t keyByte) {
  loginKeyByte_ = keyByte;
  // Kept in memory and in the settings copy, and written out, so a later controller starts from
  // this byte.
  settings_.nextLoginKey = keyByte;
  writer_.WriteLoginKey(keyByte);
}

int LoginController::LocalTimeZone() {
  return LocalTimeZoneFromBias(systemInfo_().timeZoneBiasMinutes);
}

int LoginController::SendHardwareProfileIfChanged() {
  const platform::SystemInfo info = systemInfo_();
  // Built into messageBuffer_, so it must be sent before any other request reuses that buffer; the
  // stored copy is replaced before it goes out.
  const Bytes message = BuildHardwareProfile(messageBuffer_, MakeHardwareProfile(info));
  if (profileStore_.Update(message)) Send(message);
  // Reuses the same info query rather than making a second one.
  return LocalTimeZoneFromBias(info.timeZoneBiasMinutes);
}

void LoginController::GiveUp(std::string_view text, bool closeConnection) {
  screens_.CloseStatus();
  screens_.ShowMessage(text);
  state_.reconnectWanted = false;
  // With closeConnection false the connection stays open; only the screens and the state change.
  if (closeConnection) connection_->Close();
  loginState_ = LoginState::Idle;
}

void LoginController::RefuseUnreadable(uint8_t id, size_t size) {
  log::Write(log::Category::Net, "0x%02X of %zu bytes cannot be read: login given up", id, size);
  // Cleared first, so that AccountTitle stops naming the server.
  gameLoginSent_ = false;
  GiveUp(texts::kUnreadableReply, /*closeConnection=*/true);
}

void LoginController::ServersDown() {
  screens_.CloseStatus();
  // The servers-down text appears only while the login screen is open; the rest of the teardown
  // always happens.
  if (screens_.LoginScreenOpen()) screens_.ShowMessage(texts::kServersDown);
  state_.reconnectWanted = false;
  connection_->Close();
  loginState_ = LoginState::Idle;
}

void LoginController::ReturnToStart() {
  // Sent before Close, so it goes out on the still-open connection.
  Send(BuildReturnToStart(messageBuffer_));
  connection_->Close();
  state_.reconnectWanted = false;
  gameLoginSent_ = false;
  screens_.ReturnToStart();
  loginState_ = LoginState::Idle;
}

}  // namespace kv::net::login
