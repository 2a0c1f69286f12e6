#pragma once
// The login sequence: from the login server through the server list and the relay to
// the game server, the character list and the character that enters the world. It
// handles every server message of that phase and reconnects while a login is wanted.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/connection.h"
#include "net/connection_lost.h"
#include "net/dispatcher.h"
#include "net/login/character_list.h"
#include "net/login/hardware_profile.h"
#include "net/login/login_events.h"
#include "net/login/login_screens.h"
#include "net/login/login_servers.h"
#include "net/login/login_settings.h"
#include "net/login/random_source.h"
#include "net/login/server_list.h"
#include "net/net_state.h"
#include "net/requests/login_requests.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "platform/system_info.h"

namespace kv::net::login {

enum class LoginState {
  Idle,
  ConnectingToLoginServer,
  VerifyingAccount,
  ChoosingServer,
  WaitingForRelay,
  ConnectingToGameServer,
  ChoosingCharacter,
  Deleting,
  EnteringWorld,
  InWorld,
};

struct LoginDependencies {
  LoginSettings settings;
  LoginSettingsWriter& writer;
  NetState& state;
  platform::Network& network;
  platform::Clock& clock;
  RandomSource& random;
  LoginScreens& screens;
  LoginEvents& events;
  std::function<platform::SystemInfo()> systemInfo = platform::QuerySystemInfo;
};

// The message ids the controller handles.
inline constexpr std::array<uint8_t, 7> kLoginMessageIds = {0x81, 0x82, 0x85, 0x86,
                                                            0x8C, 0xA8, 0xA9};

class LoginController final : public ConnectionLostActions, public ConnectObserver {
 public:
  // Takes the account and the login servers from the settings, and the standalone
  // address from the first login server.
  explicit LoginController(LoginDependencies dependencies);
  ~LoginController() override;
  LoginController(const LoginController&) = delete;
  LoginController& operator=(const LoginController&) = delete;

  // The current connection, which the controller connects, relays and reconnects.
  void Attach(CNetConnection& connection) { connection_ = &connection; }
  // Handlers of kLoginMessageIds; they are unregistered when the controller goes, so
  // the dispatcher must outlive it.
  void RegisterHandlers(Dispatcher& dispatcher);

  // Automatic login: with `autoLogIn` on and an account and password configured,
  // connects and logs in; the server list then takes its first entry and the character
  // list plays the `DefaultChar` slot. False when nothing was started or it failed.
  bool Start();
  // After each poll of the connection: follows the world being entered.
  void Update();

  // What the account screen does: "Connecting...", a login server, the account login;
  // "Couldn't connect..." on failure. False when it failed at once; a connect still
  // under way goes on in the polls and ends the same way.
  bool LogIn(std::string_view account, std::string_view password);
  // Writes `AcctID`, `RememberAcctPW` and `AcctPassword` back as the account screen's
  // check box says.
  void WriteAccountSettings(bool rememberPassword);
  // What the server list does with a choice: SelectServer and "Connecting...".
  void ChooseServer(size_t entry);

  // Connecting: the attempts go on in the polls, and the account login follows the one
  // that answers.
  ConnectStatus ConnectToLoginServer();
  void SendAccountLogin(std::string_view account, std::string_view password, uint8_t keyByte);
  // `entry` is a position in the received server list (ServerChoice::entry).
  void SelectServer(size_t entry);
  void PlayCharacter(std::string_view name, std::string_view password, uint32_t slot);
  void CreateCharacter(CharacterCreation character);
  void DeleteCharacter(std::string_view password, uint32_t slot);
  // "Changing password..." until the server answers with the list (0x86, 0xA9) or a
  // refusal (0x85).
  void ChangePassword(std::string_view oldPassword, std::string_view newPassword, uint32_t slot);
  // Leaves the game or login server for the first login screen (the player's Back, or
  // the server's reason 254).
  void ReturnToStart();
  // The login is confirmed (0x1B): the login screens close.
  void OnWorldEntered();

  // ConnectionLostActions
  void ShowConnectionLost() override;
  void Reconnect() override;
  void Redraw() override;
  // ConnectObserver: the next attempt, or the step that follows a connection.
  void OnConnectEnded(bool connected) override;

  LoginState state() const { return loginState_; }
  bool gameLoginSent() const { return gameLoginSent_; }
  const std::string& selectedServerName() const { return selectedServerName_; }
  // The character last sent to the game server, named in the window title.
  const std::string& playedCharacterName() const { return playedCharacterName_; }
  // The character-list slot of the character played, or -1 (a new character).
  int playedSlot() const { return playedSlot_; }
  const std::vector<ServerListEntry>& servers() const { return servers_; }
  const std::vector<size_t>& serverOrder() const { return serverOrder_; }
  const CharacterList& characters() const { return characters_; }
  const LoginServerTables& loginServers() const { return loginServers_; }

 private:
  // Message handlers.
  void OnCombinedReply(Bytes message);      // 0x81
  void OnLoginRefused(Bytes message);       // 0x82
  void OnDeleteRefused(Bytes message);      // 0x85
  void OnCharactersChanged(Bytes message);  // 0x86
  void OnRelay(Bytes message);              // 0x8C
  void OnServerList(Bytes message);         // 0xA8
  void OnCharacterList(Bytes message);      // 0xA9

  // What a connect under way is for.
  enum class Dial { None, LoginServer, Reconnect, GameServer };

  // The next login server of the round; Failed once every one was tried.
  ConnectStatus DialLoginServer();
  // Sends the account login once connected, or says the login servers cannot be reached.
  void FollowLoginConnect(ConnectStatus status);
  // The next attempt at the game server of the relay; the game login once connected.
  void DialGameServer();
  void SendGameLogin();
  void CouldNotAttach();

  void Send(Bytes message);
  uint32_t localAddress() const { return connection_->localAddress(); }
  void SetTitle(std::optional<std::string_view> status);
  std::string AccountTitle() const;
  void StoreLoginKeyByte(uint8_t keyByte);
  // Sends 0xA4 when the stored profile is missing or differs; returns the local time zone.
  int SendHardwareProfileIfChanged();
  int LocalTimeZone();
  void ShowServers(std::vector<ServerListEntry> servers, int localTimeZone);
  void ShowCharacters();
  std::vector<CharacterChoice> CharacterChoices() const;
  void PlayDefaultCharacter();
  // Gives the login up: a message, no reconnect, the connection closed.
  void GiveUp(std::string_view text, bool closeConnection);
  // A login-phase message that cannot be read ends the login as a refusal would.
  void RefuseUnreadable(uint8_t id, size_t size);
  void ServersDown();

  LoginSettings settings_;
  LoginSettingsWriter& writer_;
  NetState& state_;
  platform::Network& network_;
  platform::Clock& clock_;
  RandomSource& random_;
  LoginScreens& screens_;
  LoginEvents& events_;
  std::function<platform::SystemInfo()> systemInfo_;
  CNetConnection* connection_ = nullptr;
  Dispatcher* registeredWith_ = nullptr;

  LoginServerTables loginServers_;
  HardwareProfileStore profileStore_;
  LoginState loginState_ = LoginState::Idle;
  bool gameLoginSent_ = false;
  Dial dial_ = Dial::None;
  // The game server of the relay and the attempts made at it.
  ServerEndpoint gameServer_;
  int gameServerAttempts_ = 0;
  uint32_t gameLoginKey_ = 0;

  // The account of the login in progress, re-sent by the automatic reconnect.
  std::string account_;
  std::string password_;
  uint8_t loginKeyByte_ = 0;

  std::vector<ServerListEntry> servers_;
  std::vector<size_t> serverOrder_;
  std::string selectedServerName_;
  std::string playedCharacterName_;
  int playedSlot_ = -1;
  CharacterList characters_;

  std::array<uint8_t, 512> messageBuffer_{};
};

}  // namespace kv::net::login
